import { Capability, OwnerReservedCapabilities, roleHasCapability } from "@zarim/frontend/contract";

import type { AccessGrant, Books } from "./books.js";
import { levelCapabilities } from "./moduleCatalogue.js";
import type { Membership } from "./records.js";

// What a member holds: the workspace capabilities of their role with what the owner delegated to
// them, and the business capabilities their departments, roles and exceptions give them.

/** The owner's own capabilities that the owner may hand to a named member. */
const delegable = new Set<string>(OwnerReservedCapabilities.filter((capability) => capability !== "org.transfer"));

/**
 * The member's effective workspace capabilities, in the vocabulary's order: a stored list, else
 * the role table's, with the owner's delegations (personal exceptions on an owner-reserved
 * capability other than the transfer) granted or taken back on top.
 */
export function workspaceCapabilities(books: Books, membership: Membership): string[] {
  if (membership.role === "OWNER") return [...Capability.options];
  const held = new Set(membership.capabilities.length > 0 ? membership.capabilities : Capability.options.filter((c) => roleHasCapability(membership.role, c)));
  for (const o of books.overrides) {
    if (o.membershipId !== membership.id || !delegable.has(o.capability)) continue;
    if (o.effect === "GRANT") held.add(o.capability);
    else held.delete(o.capability);
  }
  const known: readonly string[] = Capability.options;
  return [...known.filter((c) => held.has(c)), ...[...held].filter((c) => !known.includes(c))];
}

/** What an access cell enforces: its level's capabilities, or without a level those written to it one by one. */
export function cellCapabilities(grant: AccessGrant): string[] {
  return grant.level ? levelCapabilities(grant.moduleKey, grant.level) : [...grant.capabilities];
}

/**
 * A person's business access: what their departments' cells give, plus what their roles add,
 * plus what is granted to them alone; a capability revoked from them is not held whatever gives it.
 */
export function businessAccess(books: Books, membershipId: string) {
  const areas = books.areas.filter((a) => !a.archived && a.memberIds.includes(membershipId));
  const fromDepartments = books.accessGrants.flatMap((g) => {
    const area = areas.find((a) => a.id === g.departmentId);
    return area ? [{ departmentId: area.id, department: area.name, moduleKey: g.moduleKey, level: g.level, capabilities: cellCapabilities(g) }] : [];
  });
  const roleIds = books.personRoles.get(membershipId) ?? [];
  const fromRoles = books.businessRoles.filter((r) => roleIds.includes(r.id)).map((r) => ({ roleId: r.id, role: r.name, capabilities: [...r.capabilities] }));
  const overrides = books.overrides.filter((o) => o.membershipId === membershipId);
  const held = new Set([...fromDepartments.flatMap((g) => g.capabilities), ...fromRoles.flatMap((r) => r.capabilities)]);
  for (const o of overrides.filter((x) => x.effect === "GRANT")) held.add(o.capability);
  for (const o of overrides.filter((x) => x.effect === "REVOKE")) held.delete(o.capability);
  return { capabilities: [...held].sort(), fromDepartments, fromRoles, overrides: overrides.map(({ capability, effect, reason }) => ({ capability, effect, reason })) };
}
