import { workspaceHasCapability, type Capability } from "@zarim/frontend/contract";

import { Refusal } from "../http/route.js";
import type { Books } from "../state/books.js";
import { businessAccess } from "../state/capabilities.js";
import { moduleCapability, moduleCatalogue, type ModuleAction } from "../state/moduleCatalogue.js";
import type { StandinState } from "../state/store.js";
import { notFound, type ScopedCall } from "./define.js";

// What the routes of every family share: the organisation's books, lookups that refuse in the
// envelope, and the role and capability checks of writes.

export function booksOf(state: StandinState, call: ScopedCall): Books {
  return state.books(call.organization.id);
}

/** The capability rule of the contract, applied to the caller's effective capabilities. */
export function holds(call: ScopedCall, capability: Capability): boolean {
  return workspaceHasCapability({ role: call.membership.role, capabilities: call.capabilities }, capability);
}

export function requireCapability(call: ScopedCall, capability: Capability): void {
  if (!holds(call, capability)) throw new Refusal(403, "FORBIDDEN", "You do not have permission to do that");
}

/**
 * Whether the caller may do the action in a module of the Business workspace: owners and
 * administrators reach every module; a member needs the module's capability for the action from
 * their departments' cells, their roles or their own exceptions.
 */
export function reachesModule(state: StandinState, call: ScopedCall, moduleKey: string, action: ModuleAction): boolean {
  return call.membership.role !== "MEMBER" || businessAccess(booksOf(state, call), call.membership.id).capabilities.includes(moduleCapability(moduleKey, action));
}

/** Whether the caller sees a module at all: owners and administrators see every one, a member any module they hold a capability of. */
export function seesModule(state: StandinState, call: ScopedCall, moduleKey: string): boolean {
  return call.membership.role !== "MEMBER" || businessAccess(booksOf(state, call), call.membership.id).capabilities.some((c) => c.startsWith(`${moduleKey}.`));
}

/** Refuses a Business write whose action the caller's access to the module does not carry, naming the module. */
export function requireModule(state: StandinState, call: ScopedCall, moduleKey: string, action: ModuleAction): void {
  if (reachesModule(state, call, moduleKey, action)) return;
  const name = moduleCatalogue(call.organization.modules).find((m) => m.key === moduleKey)?.name ?? moduleKey;
  throw new Refusal(403, "FORBIDDEN", `Your access does not let you change ${name}`);
}

/** Workspace configuration is for owners and administrators. */
export function requireAdmin(call: ScopedCall): void {
  if (call.membership.role === "MEMBER") throw new Refusal(403, "FORBIDDEN", "Only an owner or administrator can do that");
}

export function requireOwner(call: ScopedCall): void {
  if (call.membership.role !== "OWNER") throw new Refusal(403, "FORBIDDEN", "Only the workspace owner can do that");
}

/** The item of a list with the path parameter's id, or a 404 naming it. */
export function byId<T>(items: readonly T[], id: string | undefined, what: string, key: (item: T) => string = (item) => (item as { id: string }).id): T {
  const found = items.find((item) => key(item) === id);
  if (!found) throw notFound(what);
  return found;
}

/** Removes the item with the id, or refuses with a 404 naming it. */
export function removeById<T extends { id: string }>(items: T[], id: string | undefined, what: string): T {
  const index = items.findIndex((item) => item.id === id);
  const [removed] = index < 0 ? [] : items.splice(index, 1);
  if (!removed) throw notFound(what);
  return removed;
}

export function members(state: StandinState, call: ScopedCall) {
  return state.world.memberships.filter((m) => m.organizationId === call.organization.id && m.status === "ACTIVE");
}

/** A membership of the caller's organisation, by id. */
export function memberOf(state: StandinState, call: ScopedCall, membershipId: unknown) {
  const membership = state.world.memberships.find((m) => m.id === membershipId && m.organizationId === call.organization.id && m.status !== "REMOVED");
  if (!membership) throw notFound("That member");
  return membership;
}

/** Writes an entry to the organisation's audit trail. */
export function audit(state: StandinState, call: ScopedCall, action: string, targetType: string | null, targetId: string | null, metadata: Record<string, string | number | boolean | null> = {}): void {
  booksOf(state, call).audit.unshift({ id: crypto.randomUUID(), action, actor: call.user.displayName, actorKind: "USER", targetType, targetId, metadata, createdAt: state.nowIso() });
}
