import { useEffect, useRef, useState } from "react";
import { apiClient } from "../../../core/api/index.js";
import type { ActivityEntry, ReferenceDetail, Todo } from "../../../core/contract/index.js";
import { useWorkStore } from "../../../core/stores/index.js";
import { useRead } from "../../../shell/useRead.js";

// What the detail page holds beside the store's record: its history, the newest linked mail and
// its tasks, and the rule that asks for a fresh memory.

export interface LinkedMailRow {
  emailId: string;
  subject: string | null;
  fromName: string | null;
  fromAddress: string | null;
  sentAt: string;
  isOutbound: boolean;
}

export const previewSize = 12;

export const needsMemory = (reference: Pick<ReferenceDetail, "messageCount" | "memory">) =>
  reference.messageCount >= 2 && (reference.memory === null || reference.memory.stale);

export interface ReferencePage {
  history: ActivityEntry[];
  previews: LinkedMailRow[] | null;
  todos: Todo[];
  refreshing: boolean;
}

const noHistory: ActivityEntry[] = [];
const noMail: LinkedMailRow[] = [];
const noTodos: Todo[] = [];

/**
 * One page per reference id: the caller remounts it for another id. Its lists are read again
 * whenever a write changes them; a failed list reads as empty.
 */
export function useReferencePage(reference: ReferenceDetail): ReferencePage {
  const { id } = reference;
  const history = useRead((api) => api.referenceActivity(id), [id], { failure: { empty: noHistory } }).data ?? noHistory;
  const lists = useRead(
    (api) =>
      Promise.all([
        api.referenceEmails(id, { limit: previewSize }).catch(() => noMail),
        api.todos({ referenceId: id, includeDone: true }).catch(() => noTodos),
      ]),
    [id],
  ).data;
  const [refreshing, setRefreshing] = useState(false);
  const opened = useRef(reference);
  // Asked once per page, also when a development remount runs the effect twice.
  const asked = useRef(false);

  useEffect(() => {
    let shown = true;
    if (!asked.current && needsMemory(opened.current)) {
      asked.current = true;
      setRefreshing(true);
      apiClient
        .refreshReferenceMemory(id)
        .then(async ({ written }) => {
          if (written && shown) await useWorkStore.getState().openReference(id);
        })
        .catch(() => {})
        .finally(() => shown && setRefreshing(false));
    }
    return () => {
      shown = false;
    };
  }, [id]);

  return { history, previews: lists?.[0] ?? null, todos: lists?.[1] ?? noTodos, refreshing };
}
