import { randomUUID } from "node:crypto";

import { AbsenceKind, AccessLevel, BlueprintKey, INDUSTRY_BLUEPRINTS, OverrideEffect, OwnerReservedCapabilities, SaveAreaRequest, SaveBusinessRoleRequest, SaveLocationRequest, SaveTerminologyEntry, type BusinessAccess, type Capability, type PaymentStatus } from "@zarim/frontend/contract";
import { omit } from "@zarim/frontend/contract/fixtures";
import { paymentStatusLabel } from "@zarim/frontend/money";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import { isOpenPayment, type AreaRecord } from "../state/books.js";
import { businessAccess, cellCapabilities } from "../state/capabilities.js";
import { isModuleKey, levelCapabilities, moduleCatalogue, modulePages } from "../state/moduleCatalogue.js";
import { audit, booksOf, byId, memberOf, members, removeById, requireAdmin, requireOwner, seesModule } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";

// The Business workspace's frame: navigation and overview, the access grid of departments and
// modules, business roles and personal exceptions, registers, reports, the audit trail, the
// business profile with its blueprints and names, departments (areas) and absences.

const AccessChange = z.union([
  z.object({ departmentId: z.guid(), moduleKey: z.string(), level: AccessLevel.nullable() }),
  z.object({ departmentId: z.guid(), moduleKey: z.string(), capabilities: z.array(z.string()).max(50) }),
]);
const Override = z.object({ capability: z.string().min(1).max(80), effect: OverrideEffect.nullable(), reason: z.string().max(500).nullish() });
const NewAbsence = z.object({ kind: AbsenceKind, from: z.iso.date(), to: z.iso.date(), note: z.string().max(500).nullish() });
const Terminology = z.object({ entries: z.array(SaveTerminologyEntry).max(20), remove: z.array(z.string()).default([]), force: z.boolean().default(false) });

export function businessRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const modulesOf = (call: ScopedCall) => moduleCatalogue(call.organization.modules);
  const registers = (call: ScopedCall) => {
    const books = booksOf(state, call);
    return { locations: books.locations.map((l) => ({ ...l })), entities: books.entities.map(({ isDefault: _d, archived: _a, ...e }) => e), costCentres: books.costCentres.map((c) => ({ ...c })) };
  };
  const areaView = (call: ScopedCall, area: AreaRecord, load: boolean) => {
    const books = booksOf(state, call);
    const { memberIds } = area;
    const fields = omit(area, "memberIds", "archived");
    const people = members(state, call).filter((m) => memberIds.includes(m.id));
    return {
      ...fields, people: people.map((m) => ({ membershipId: m.id, name: memberName(state, m.id) ?? "" })),
      ...(load ? { load: {
        jobs: state.world.references.filter((r) => r.organizationId === call.organization.id && r.state === "ACTIVE" && people.some((m) => m.id === r.ownerMembershipId)).length,
        records: books.records.filter((r) => people.some((m) => m.id === r.ownerMembershipId)).length,
        openPayments: books.payments.filter((p) => p.assignedDepartmentId === area.id && isOpenPayment(p.status)).length,
        openMinor: books.payments.filter((p) => p.assignedDepartmentId === area.id && isOpenPayment(p.status)).reduce((sum, p) => sum + p.amountMinor, 0),
        documents: 0,
      } } : {}),
    };
  };
  const areaOf = (call: ScopedCall) => byId(booksOf(state, call).areas.filter((a) => !a.archived), call.request.params.areaId, "That department");
  const saveArea = (call: ScopedCall, area: AreaRecord | null) => {
    requireAdmin(call);
    const fields = bodyOf(area ? SaveAreaRequest.partial() : SaveAreaRequest, call.body);
    if (fields.leadMembershipId) memberOf(state, call, fields.leadMembershipId);
    const books = booksOf(state, call);
    if (area) return void Object.assign(area, Object.fromEntries(Object.entries(fields).filter(([, value]) => value !== undefined)));
    const id = randomUUID();
    books.areas.push({ id, name: fields.name ?? "", code: fields.code ?? null, colour: fields.colour ?? null, description: fields.description ?? null, leadMembershipId: fields.leadMembershipId ?? null, position: fields.position ?? books.areas.length, memberIds: [], archived: false });
    return { id };
  };

  api.scoped("GET", "/v1/business/navigation", "businessNavigation", (call) => {
    // Owners and admins see every module that is on; a member only those their access reaches.
    const held = businessAccess(booksOf(state, call), call.membership.id).capabilities;
    const shown = modulesOf(call).filter((m) => m.enabled && m.category && seesModule(state, call, m.key));
    const labels: Record<string, string> = { ORGANIZATION: "Organization", COMMERCIAL: "Commercial", OPERATIONS: "Operations", FINANCE: "Finance", RESOURCES: "Resources", INTELLIGENCE: "Insight", SYSTEM: "System" };
    const entriesOf = (category: string) =>
      shown.filter((m) => m.category === category).flatMap((m) => modulePages(m.key).map(([key, label]) => ({ key, moduleKey: m.key, label, status: m.status })));
    const categories = [...new Set(shown.map((m) => m.category ?? "SYSTEM"))].filter((category) => entriesOf(category).length > 0);
    return {
      canOpen: call.membership.role !== "MEMBER" || held.length > 0,
      sections: categories.map((category) => ({ category, label: labels[category] ?? category, entries: entriesOf(category) })),
    };
  });

  api.scoped("GET", "/v1/business/overview", "businessOverview", (call) => {
    const books = booksOf(state, call);
    const open = books.payments.filter((p) => isOpenPayment(p.status));
    const total = (direction: "IN" | "OUT") => open.filter((p) => p.direction === direction && p.currency === "EUR").reduce((sum, p) => sum + p.amountMinor, 0);
    // The company's money and its decisions are shown to whom those modules reach.
    const approvals = seesModule(state, call, "approvals") ? books.approvals.filter((a) => a.state === "PENDING").length : 0;
    const money = seesModule(state, call, "finance")
      ? [
          { key: "open_payables", label: "Open payables", value: total("OUT"), kind: "money", currency: "EUR" },
          { key: "open_receivables", label: "Open receivables", value: total("IN"), kind: "money", currency: "EUR" },
        ]
      : [];
    return {
      tiles: [
        ...money,
        { key: "active_jobs", label: "Active jobs", value: state.world.references.filter((r) => r.organizationId === call.organization.id && r.state === "ACTIVE").length, kind: "count" },
        { key: "records", label: "Business records", value: books.records.length, kind: "count" },
      ],
      attention: [
        ...(approvals ? [{ key: "approvals", label: "Approvals waiting", count: approvals, view: "approvals" }] : []),
        ...(books.reviewItems.length ? [{ key: "review", label: "Records to review", count: books.reviewItems.length, view: "review" }] : []),
      ],
    };
  });

  api.scoped("GET", "/v1/business/modules", "businessModules", (call) => ({ modules: modulesOf(call) }));

  // Anyone may read the grid; only an owner or administrator may change it.
  api.scoped("GET", "/v1/business/access", "businessAccess", (call) => {
    const books = booksOf(state, call);
    const cells: BusinessAccess["cells"] = {};
    for (const grant of books.accessGrants) cells[`${grant.departmentId}:${grant.moduleKey}`] = { level: grant.level, capabilities: cellCapabilities(grant) };
    return {
      departments: books.areas.filter((a) => !a.archived).map((a) => ({ id: a.id, name: a.name, code: a.code, colour: a.colour, people: a.memberIds.length })),
      modules: modulesOf(call).filter((m) => m.enabled), cells,
    };
  });

  api.scoped("PUT", "/v1/business/access", "setBusinessAccess", (call) => {
    requireAdmin(call);
    const change = bodyOf(AccessChange, call.body);
    const books = booksOf(state, call);
    byId(books.areas, change.departmentId, "That department");
    const module = modulesOf(call).find((m) => m.key === change.moduleKey);
    if (!module) throw invalid("There is no such module");
    books.accessGrants = books.accessGrants.filter((g) => !(g.departmentId === change.departmentId && g.moduleKey === change.moduleKey));
    if ("capabilities" in change) {
      if (change.capabilities.some((c) => !module.capabilities.includes(c))) throw invalid("A capability does not belong to that module");
      books.accessGrants.push({ departmentId: change.departmentId, moduleKey: module.key, level: null, capabilities: change.capabilities });
    } else if (change.level) {
      books.accessGrants.push({ departmentId: change.departmentId, moduleKey: module.key, level: change.level, capabilities: levelCapabilities(module.key, change.level) });
    }
    audit(state, call, "business.access.changed", "module", module.key, { departmentId: change.departmentId });
  });

  api.scoped("GET", "/v1/business/people/{membershipId}/access", "personAccess", (call) => {
    const membership = memberOf(state, call, call.request.params.membershipId);
    if (membership.id !== call.membership.id) requireAdmin(call);
    return businessAccess(booksOf(state, call), membership.id);
  });

  api.scoped("PUT", "/v1/business/people/{membershipId}/override", "setPersonOverride", (call) => {
    requireAdmin(call);
    const membership = memberOf(state, call, call.request.params.membershipId);
    const { capability, effect, reason } = bodyOf(Override, call.body);
    // The Owner's own capabilities are handed out by the Owner alone, and the workspace itself never.
    if (capability === "org.transfer") throw new Refusal(403, "FORBIDDEN", "Transferring the workspace cannot be granted");
    if (OwnerReservedCapabilities.includes(capability as Capability)) requireOwner(call);
    const books = booksOf(state, call);
    books.overrides = books.overrides.filter((o) => !(o.membershipId === membership.id && o.capability === capability));
    if (effect) books.overrides.push({ membershipId: membership.id, capability, effect, reason: reason ?? null });
    audit(state, call, "business.override.changed", "membership", membership.id, { capability, effect });
    return businessAccess(books, membership.id);
  });

  api.scoped("GET", "/v1/business/roles", "businessRoles", (call) => {
    const books = booksOf(state, call);
    return { roles: books.businessRoles.map((r) => ({ ...r, people: [...books.personRoles.values()].filter((ids) => ids.includes(r.id)).length })) };
  });

  api.scoped("PUT", "/v1/business/roles", "saveBusinessRole", (call) => {
    requireAdmin(call);
    const { roleId, name, description, capabilities } = bodyOf(SaveBusinessRoleRequest, call.body);
    const books = booksOf(state, call);
    if (roleId) {
      const role = byId(books.businessRoles, roleId, "That role");
      if (role.isSystem) throw new Refusal(409, "SYSTEM_ROLE", "A built-in role cannot be changed");
      return void Object.assign(role, { name, description: description ?? null, capabilities });
    }
    const id = randomUUID();
    books.businessRoles.push({ id, key: name.toLowerCase().replace(/[^a-z0-9]+/g, "_"), name, description: description ?? null, capabilities, isSystem: false });
    return { id };
  });

  api.scoped("DELETE", "/v1/business/roles/{roleId}", "deleteBusinessRole", (call) => {
    requireAdmin(call);
    const books = booksOf(state, call);
    const role = byId(books.businessRoles, call.request.params.roleId, "That role");
    if (role.isSystem) throw new Refusal(409, "SYSTEM_ROLE", "A built-in role cannot be removed");
    books.businessRoles = books.businessRoles.filter((r) => r !== role);
    for (const [membershipId, ids] of books.personRoles) books.personRoles.set(membershipId, ids.filter((id) => id !== role.id));
  });

  api.scoped("PUT", "/v1/business/people/{membershipId}/roles", "setPersonRoles", (call) => {
    requireAdmin(call);
    const membership = memberOf(state, call, call.request.params.membershipId);
    const { roleIds } = bodyOf(z.object({ roleIds: z.array(z.guid()).max(50) }), call.body);
    const books = booksOf(state, call);
    for (const id of roleIds) byId(books.businessRoles, id, "That role");
    books.personRoles.set(membership.id, [...new Set(roleIds)]);
  });

  api.scoped("GET", "/v1/business/registers", "businessRegisters", (call) => registers(call));

  api.scoped("PUT", "/v1/business/locations", "saveLocation", (call) => {
    requireAdmin(call);
    const { locationId, ...fields } = bodyOf(SaveLocationRequest, call.body);
    const books = booksOf(state, call);
    const values = { name: fields.name, code: fields.code ?? null, kind: fields.kind ?? "OFFICE", city: fields.city ?? null, country: fields.country?.toUpperCase() ?? null };
    if (locationId) Object.assign(byId(books.locations, locationId, "That location"), values);
    else books.locations.push({ id: randomUUID(), ...values, timezone: call.organization.timeZone, legalEntityId: books.entities.find((e) => e.isDefault)?.id ?? null });
    return registers(call);
  });

  api.scoped("DELETE", "/v1/business/locations/{locationId}", "archiveLocation", (call) => {
    requireAdmin(call);
    removeById(booksOf(state, call).locations, call.request.params.locationId, "That location");
    return registers(call);
  });

  api.scoped("GET", "/v1/business/reports", "businessReports", (call) => {
    const books = booksOf(state, call);
    const byStatus = new Map<PaymentStatus, { value: number; count: number; currency: string }>();
    for (const p of books.payments.filter((x) => x.currency === "EUR")) {
      const row = byStatus.get(p.status) ?? { value: 0, count: 0, currency: "EUR" };
      row.value += p.amountMinor;
      row.count += 1;
      byStatus.set(p.status, row);
    }
    return {
      reports: [
        { key: "payments_by_status", title: "Payments by status", kind: "money", rows: [...byStatus].map(([status, row]) => ({ label: paymentStatusLabel({ status, assignedDepartmentName: null }), ...row })) },
        { key: "records_by_kind", title: "Records by kind", kind: "count", rows: books.objectTypes.map((t) => { const count = books.records.filter((r) => r.objectTypeId === t.id).length; return { label: t.namePlural, value: count, count }; }) },
        ...books.reports,
      ],
    };
  });

  api.scoped("GET", "/v1/business/audit{?limit}", "auditTrail", (call) => {
    requireAdmin(call);
    const limit = Number(call.query.get("limit") ?? 100);
    if (!Number.isInteger(limit) || limit < 1 || limit > 500) throw invalid("limit must be a whole number from 1 to 500");
    return { events: booksOf(state, call).audit.slice(0, limit) };
  });

  api.scoped("POST", "/v1/business/profile/propose", "proposeBlueprint", (call) => {
    const { description } = bodyOf(z.object({ description: z.string().trim().min(1).max(2000) }), call.body);
    const text = description.toLowerCase();
    const hints: [z.output<typeof BlueprintKey>, RegExp][] = [["logistics", /freight|shipping|transport|logistic|haulage/], ["travel_tour_operator", /travel|tour|hotel|trip/], ["construction", /construct|build|site|contractor/], ["professional_services", /consult|agency|law|account|services/]];
    const match = hints.find(([, pattern]) => pattern.test(text));
    const blueprint = INDUSTRY_BLUEPRINTS[match?.[0] ?? "custom"];
    return { key: blueprint.key, label: blueprint.label, industry: blueprint.industry, confidence: match ? 0.8 : 0 };
  });

  api.scoped("GET", "/v1/business/profile", "businessProfile", (call) => {
    const books = booksOf(state, call);
    const { description, industry, blueprintKey } = books.profile;
    return {
      profile: description || industry || blueprintKey ? { description, industry, blueprintKey: BlueprintKey.safeParse(blueprintKey).data ?? null } : null,
      terminology: books.terminology.map((t) => ({ ...t })),
      blueprints: Object.values(INDUSTRY_BLUEPRINTS).map(({ key, label, description: text }) => ({ key, label, description: text })),
    };
  });

  api.scoped("PUT", "/v1/business/profile", "saveBusinessProfile", (call) => {
    requireAdmin(call);
    const { description, industry } = bodyOf(z.object({ description: z.string().max(2000).nullable(), industry: z.string().max(120).nullable() }), call.body);
    Object.assign(booksOf(state, call).profile, { description, industry });
  });

  api.scoped("PUT", "/v1/business/terminology", "saveTerminology", (call) => {
    requireAdmin(call);
    const { entries, remove, force } = bodyOf(Terminology, call.body);
    const books = booksOf(state, call);
    const conflicts = entries.filter((e) => books.terminology.some((t) => t.entityKey === e.entityKey && t.singular !== e.singular));
    if (conflicts.length && !force) throw new Refusal(409, "TERMINOLOGY_CONFLICT", "Some names are set already; save again to replace them", { entityKeys: conflicts.map((c) => c.entityKey) });
    books.terminology = [...books.terminology.filter((t) => !remove.includes(t.entityKey) && !entries.some((e) => e.entityKey === t.entityKey)), ...entries];
  });

  api.scoped("POST", "/v1/business/blueprints/{blueprintKey}/apply", "applyBlueprint", (call) => {
    requireAdmin(call);
    const key = BlueprintKey.safeParse(call.request.params.blueprintKey);
    if (!key.success) throw notFound("That blueprint");
    const blueprint = INDUSTRY_BLUEPRINTS[key.data];
    const books = booksOf(state, call);
    const modulesEnabled = blueprint.modules.filter((m) => isModuleKey(m) && !call.organization.modules.includes(m));
    call.organization.modules.push(...modulesEnabled);
    const modulesSkipped = blueprint.modules.filter((m) => !modulesEnabled.includes(m));
    const terminologyConflicts = blueprint.terminology.filter((e) => books.terminology.some((t) => t.entityKey === e.entityKey)).map((e) => e.entityKey);
    books.terminology.push(...blueprint.terminology.filter((e) => !terminologyConflicts.includes(e.entityKey)));
    Object.assign(books.profile, { blueprintKey: blueprint.key, industry: books.profile.industry ?? blueprint.industry });
    audit(state, call, "business.blueprint.applied", "blueprint", blueprint.key);
    return { modulesEnabled, modulesSkipped, terminologyConflicts };
  });

  api.scoped("GET", "/v1/org/areas{?load}", "areas", (call) => {
    const load = call.query.get("load") === "true";
    return booksOf(state, call).areas.filter((a) => !a.archived).sort((a, b) => (a.position ?? 0) - (b.position ?? 0)).map((a) => areaView(call, a, load));
  });

  api.scoped("POST", "/v1/org/areas", "saveArea", (call) => saveArea(call, null));

  api.scoped("PATCH", "/v1/org/areas/{areaId}", "updateArea", (call) => saveArea(call, areaOf(call)));

  api.scoped("DELETE", "/v1/org/areas/{areaId}", "archiveArea", (call) => {
    requireAdmin(call);
    areaOf(call).archived = true;
  });

  api.scoped("PUT", "/v1/org/areas/{areaId}/people", "setAreaPeople", (call) => {
    requireAdmin(call);
    const area = areaOf(call);
    const { membershipIds } = bodyOf(z.object({ membershipIds: z.array(z.guid()).max(500) }), call.body);
    area.memberIds = [...new Set(membershipIds.map((id) => memberOf(state, call, id).id))];
  });

  api.scoped("GET", "/v1/org/people", "peopleBoard", (call) => {
    const books = booksOf(state, call);
    const now = state.now();
    const today = state.nowIso().slice(0, 10);
    const monthAgo = new Date(now - 30 * 86_400_000).toISOString();
    return members(state, call).map((m) => {
      const todos = state.world.todos.filter((t) => t.organizationId === call.organization.id && t.assigneeMembershipId === m.id);
      const open = todos.filter((t) => t.status !== "DONE" && t.status !== "CANCELLED");
      const jobs = state.world.references.filter((r) => r.organizationId === call.organization.id && r.ownerMembershipId === m.id && r.state === "ACTIVE");
      const away = books.absences.find((a) => a.membershipId === m.id && a.from <= today && a.to >= today);
      return {
        membershipId: m.id, name: memberName(state, m.id) ?? "", role: m.role, areas: books.areas.filter((a) => !a.archived && a.memberIds.includes(m.id)).map((a) => ({ id: a.id, name: a.name })),
        jobs: jobs.length, tasks: open.length, requests: books.requests.filter((r) => r.recipientMembershipId === m.id && r.state === "PENDING").length,
        jobsOverdue: jobs.filter((r) => r.dueOn !== null && r.dueOn < today).length, tasksOverdue: open.filter((t) => t.dueAt !== null && Date.parse(t.dueAt) < now).length,
        waitingOnThem: open.filter((t) => t.status === "WAITING").length, closed30d: todos.filter((t) => t.completedAt !== null && t.completedAt >= monthAgo).length,
        lastActiveAt: state.nowIso(), away: away ? { to: away.to } : null,
      };
    });
  });

  api.scoped("GET", "/v1/org/absences{?from,to}", "absences", (call) => {
    const books = booksOf(state, call);
    const from = call.query.get("from");
    const to = call.query.get("to");
    return books.absences
      .filter((a) => (!from || a.to >= from) && (!to || a.from <= to))
      .sort((a, b) => a.from.localeCompare(b.from))
      .map((a) => ({
        id: a.id, name: memberName(state, a.membershipId) ?? "", kind: a.kind, from: a.from, to: a.to, delegateName: memberName(state, a.delegateMembershipId), note: a.note,
        itemCount: books.handovers.filter((h) => h.absentMembershipId === a.membershipId && h.absentFrom === a.from).reduce((sum, h) => sum + h.requestIds.length, 0), mine: a.membershipId === call.membership.id,
      }));
  });

  api.scoped("POST", "/v1/org/absences", "recordAbsence", (call) => {
    const { kind, from, to, note } = bodyOf(NewAbsence, call.body);
    if (from > to) throw invalid("An absence must end on or after its start");
    const id = randomUUID();
    booksOf(state, call).absences.push({ id, membershipId: call.membership.id, kind, from, to, note: note ?? null, delegateMembershipId: null });
    return { id };
  });

  api.scoped("DELETE", "/v1/org/absences/{absenceId}", "removeAbsence", (call) => {
    const books = booksOf(state, call);
    const absence = byId(books.absences, call.request.params.absenceId, "That absence");
    if (absence.membershipId !== call.membership.id) requireAdmin(call);
    books.absences = books.absences.filter((a) => a !== absence);
  });
}
