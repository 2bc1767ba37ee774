// Member roles, the capability vocabulary and the role table. These run in
// the client: screens hide or disable actions by them.
import { z } from "zod";

export const Role = z.enum(["OWNER", "ADMIN", "MEMBER"]);
export type Role = z.infer<typeof Role>;

/** Every capability, in the order in which the full list is kept and shown. */
export const Capability = z.enum([
  "mail.read",
  "mail.send",
  "work.write",
  "mailbox.connect",
  "mailbox.grant",
  "members.manage",
  "members.create",
  "contacts.approve",
  "rules.activate",
  "rules.propose",
  "team.view_others",
  "ai.view_cost",
  "ai.change_caps",
  "org.transfer",
]);
export type Capability = z.infer<typeof Capability>;

/** The capabilities that the role table gives the owner alone. */
export const OwnerReservedCapabilities: readonly Capability[] = Object.freeze([
  "ai.view_cost",
  "ai.change_caps",
  "team.view_others",
  "mailbox.connect",
  "members.create",
  "org.transfer",
]);

const RoleCapabilities: Readonly<Record<Role, ReadonlySet<string>>> = {
  OWNER: new Set(Capability.options),
  ADMIN: new Set<Capability>([
    "mail.read",
    "mail.send",
    "work.write",
    "mailbox.grant",
    "members.manage",
    "contacts.approve",
    "rules.activate",
    "rules.propose",
  ]),
  MEMBER: new Set<Capability>(["mail.read", "mail.send", "work.write", "rules.propose"]),
};

/** Whether the role table gives the role the capability; an unknown role holds nothing. */
export function roleHasCapability(role: string, capability: string): boolean {
  return Object.hasOwn(RoleCapabilities, role) && RoleCapabilities[role as Role].has(capability);
}

/** What the capability rule reads of the active workspace. */
export interface CapabilityHolder {
  role?: string | null;
  capabilities?: readonly string[] | null;
}

/**
 * The capability rule: a non-empty capability list from the server decides
 * alone; otherwise the role table decides; without a workspace nothing is held.
 */
export function workspaceHasCapability(workspace: CapabilityHolder | null | undefined, capability: string): boolean {
  if (!workspace) return false;
  const listed = workspace.capabilities;
  if (listed && listed.length > 0) return listed.includes(capability);
  return workspace.role ? roleHasCapability(workspace.role, capability) : false;
}
