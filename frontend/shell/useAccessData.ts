import { useCallback, useEffect, useMemo, useRef } from "react";
import type { ApiClient } from "../core/api/index.js";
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
}

export type AllowanceEntry = OrganizationAllowance["members"][number];

const none = <T>(empty: T) => () => empty;

/** Reads the five; the organisation's allowance only for a member who may see it, else there is none. */
export const readAccessData = async (api: ApiClient, seesAllowance: boolean): Promise<AccessData> => {
  const [members, permissions, mailboxes, allowance, departments] = await Promise.all([
    api.members().catch(none<Member[]>([])),
    api.permissions().catch(none<MailboxPermission[]>([])),
    api.mailboxes().catch(none<Mailbox[]>([])),
    seesAllowance ? api.organizationAllowance().catch(none<OrganizationAllowance | null>(null)) : null,
    api.departments().catch(none<Department[]>([])),
  ]);
  return { members, permissions, mailboxes, allowance, departments };
};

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
