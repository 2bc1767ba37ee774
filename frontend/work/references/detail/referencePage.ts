import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../../core/api/index.js";
import type { ActivityEntry, ReferenceDetail, Todo } from "../../../core/contract/index.js";
import { useWorkStore } from "../../../core/stores/index.js";

// What the detail page holds beside the store's record: its history, the newest linked mail and
// its tasks, with the reload its lists share and the rule that asks for a fresh memory.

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
  reloadLists: () => Promise<void>;
  refreshing: boolean;
}

/** One page per reference id: the caller remounts it for another id. */
export function useReferencePage(reference: ReferenceDetail): ReferencePage {
  const { id } = reference;
  const [history, setHistory] = useState<ActivityEntry[]>([]);
  const [previews, setPreviews] = useState<LinkedMailRow[] | null>(null);
  const [todos, setTodos] = useState<Todo[]>([]);
  const [refreshing, setRefreshing] = useState(false);
  const shown = useRef(true);
  const opened = useRef(reference);
  // Asked once per page, also when a development remount runs the effect twice.
  const asked = useRef(false);

  const reloadLists = useCallback(async () => {
    const [mail, tasks] = await Promise.all([
      apiClient.referenceEmails(id, { limit: previewSize }).catch(() => []),
      apiClient.todos({ referenceId: id, includeDone: true }).catch(() => []),
    ]);
    if (!shown.current) return;
    setPreviews(mail);
    setTodos(tasks);
  }, [id]);

  useEffect(() => {
    shown.current = true;
    apiClient.referenceActivity(id).then(
      (entries) => shown.current && setHistory(entries),
      () => shown.current && setHistory([]),
    );
    void reloadLists();
    if (!asked.current && needsMemory(opened.current)) {
      asked.current = true;
      setRefreshing(true);
      apiClient
        .refreshReferenceMemory(id)
        .then(async ({ written }) => {
          if (written && shown.current) await useWorkStore.getState().openReference(id);
        })
        .catch(() => {})
        .finally(() => shown.current && setRefreshing(false));
    }
    return () => {
      shown.current = false;
    };
  }, [id, reloadLists]);

  return { history, previews, todos, reloadLists, refreshing };
}
