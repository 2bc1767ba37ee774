import { useCallback, useEffect, useMemo, useRef } from "react";
import type { ApiClient } from "../core/api/index.js";
import { errorText } from "../core/errorText.js";
import { workspaceHasCapability, type Department, type Mailbox, type MailboxPermission, type Member, type OrganizationAllowance } from "../core/contract/index.js";
import { useSessionStore } from "../core/session/sessionStore.js";
import { activeWorkspaceOf, isOwnerOrAdmin } from "./activeWorkspace.js";
import { useRead } from "./useRead.js";

/** What the people pages draw from: five lists read together, each empty when its read failed. */
export interface AccessData {
  members: Member[];
  permissions: MailboxPermission[];
  mailboxes: Mailbox[];
  allowance: OrganizationAllowance | null;
  departments: Department[];
  /** The lists whose read failed, and the first failure, for the page to say; null when all came. */
  failed: { lists: AccessList[]; error: unknown } | null;
}

export type AccessList = "members" | "permissions" | "mailboxes" | "allowance" | "departments";

export type AllowanceEntry = OrganizationAllowance["members"][number];

/** Reads the five; the organisation's allowance only for a member who may see it, else there is none. */
export const readAccessData = async (api: ApiClient, seesAllowance: boolean): Promise<AccessData> => {
  const lists: AccessList[] = [];
  let first: unknown;
  // A list that fails stands empty and is named, so the page says so instead of drawing none.
  const kept = <T>(list: AccessList, read: Promise<T>, empty: T) =>
    read.catch((error: unknown) => {
      if (lists.length === 0) first = error;
      lists.push(list);
      return empty;
    });
  const [members, permissions, mailboxes, allowance, departments] = await Promise.all([
    kept("members", api.members(), [] as Member[]),
    kept("permissions", api.permissions(), [] as MailboxPermission[]),
    kept("mailboxes", api.mailboxes(), [] as Mailbox[]),
    seesAllowance ? kept("allowance", api.organizationAllowance(), null as OrganizationAllowance | null) : null,
    kept("departments", api.departments(), [] as Department[]),
  ]);
  return { members, permissions, mailboxes, allowance, departments, failed: lists.length > 0 ? { lists, error: first } : null };
};

/** What a people page says when some of its lists could not be read, or null when all came. */
export const accessFailureText = (data: AccessData) => data.failed && errorText(data.failed.error, "Some of the people and access lists could not be loaded");

/**
 * The members, mailbox permissions, mailboxes, AI allowance and departments, with the signed-in
 * member's standing. `data` is absent until the first read has answered, and read again once a
 * write changes any of them; `reload` reads all five again while the last answer stays on screen,
 * and settles once the newest answer is in place.
 */
export function useAccessData() {
  const workspace = useSessionStore((state) => activeWorkspaceOf(state));
  // The organisation's AI allowance is for whom may change AI limits.
  const seesAllowance = workspaceHasCapability(workspace, "ai.change_caps");
  const read = useRead((api) => readAccessData(api, seesAllowance), [seesAllowance]);
  const { data, loading, reload: readAgain } = read;
  // Those waiting for a reload to answer; a newer one's answer settles them all.
  const waiting = useRef<(() => void)[]>([]);
  useEffect(() => {
    if (!loading) for (const settle of waiting.current.splice(0)) settle();
  }, [loading, data]);
  const reload = useCallback(
    () =>
      new Promise<void>((resolve) => {
        waiting.current.push(resolve);
        readAgain();
      }),
    [readAgain],
  );
  const allowanceByMember = useMemo(
    () => new Map<string, AllowanceEntry>((data?.allowance?.members ?? []).map((entry) => [entry.membershipId, entry])),
    [data],
  );
  const role = workspace?.role ?? null;
  return {
    data,
    reload,
    allowanceByMember,
    workspace,
    role,
    isOwner: role === "OWNER",
    canManage: isOwnerOrAdmin(workspace),
  };
}
