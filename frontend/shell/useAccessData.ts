import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { apiClient } from "../core/api/index.js";
import type { Department, Mailbox, MailboxPermission, Member, OrganizationAllowance } from "../core/contract/index.js";
import { useSessionStore } from "../core/session/sessionStore.js";
import { activeWorkspaceOf, isOwnerOrAdmin } from "./activeWorkspace.js";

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

export const readAccessData = async (): Promise<AccessData> => {
  const [members, permissions, mailboxes, allowance, departments] = await Promise.all([
    apiClient.members().catch(none<Member[]>([])),
    apiClient.permissions().catch(none<MailboxPermission[]>([])),
    apiClient.mailboxes().catch(none<Mailbox[]>([])),
    apiClient.organizationAllowance().catch(none<OrganizationAllowance | null>(null)),
    apiClient.departments().catch(none<Department[]>([])),
  ]);
  return { members, permissions, mailboxes, allowance, departments };
};

/**
 * The members, mailbox permissions, mailboxes, AI allowance and departments, with the signed-in
 * member's standing. `data` is absent until the first read has answered; `reload` reads all five
 * again while the last answer stays on screen, and settles once its answer is in place (or a newer
 * read has overtaken it, whose answer is the one kept).
 */
export function useAccessData() {
  const [data, setData] = useState<AccessData | undefined>(undefined);
  const newest = useRef(0);
  const reload = useCallback(async () => {
    const mine = ++newest.current;
    const answer = await readAccessData();
    if (mine === newest.current) setData(answer);
  }, []);
  useEffect(() => {
    void reload();
    return () => {
      newest.current += 1;
    };
  }, [reload]);
  const workspace = useSessionStore((state) => activeWorkspaceOf(state));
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
