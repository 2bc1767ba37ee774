import { randomUUID } from "node:crypto";

import { AddPortalDomainRequest, CreatePortalAccountRequest, CreatePortalRequest, RelationshipType, SaveEmploymentRequest, SaveOrgUnitRequest, UpdatePortalRequest, type OrgUnit } from "@zarim/frontend/contract";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import type { Books, EmploymentRecord, UnitRecord } from "../state/books.js";
import { hashPassword } from "../state/passwords.js";
import type { StandinState } from "../state/store.js";
import { audit, booksOf, byId, removeById, requireAdmin } from "./access.js";
import { bodyOf, invalid, invalidField, notFound, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";

// The organisation's structure (legal entities, units, positions and employments) and the
// client portal with its companies, logins, shared objects and custom domains.

const LegalEntitySave = z.object({ id: z.guid().optional(), name: z.string().trim().min(1).max(200), taxId: z.string().max(60).nullish(), isDefault: z.boolean().optional(), country: z.string().max(2).nullish(), currency: z.string().length(3).nullish() });
const PositionSave = z.object({ id: z.guid().optional(), name: z.string().trim().min(1).max(120), description: z.string().max(500).nullish() });
const Archived = z.object({ archived: z.boolean() });
const PortalModule = z.union([z.object({ moduleKey: z.string(), displayName: z.string().max(80).nullable() }), z.object({ moduleKey: z.string(), enabled: z.boolean() })]);
const PortalShare = z.object({
  relationshipId: z.guid(), targetKind: z.enum(["REFERENCE", "FILE", "FINANCIAL_DOCUMENT", "PAYMENT"]), targetId: z.guid(),
  fieldPolicy: z.object({ showStatus: z.boolean(), showDates: z.boolean() }).optional(), note: z.string().max(500).optional(),
});
const portalSections = ["overview", "references", "documents", "payments", "requests"];

function unitTree(state: StandinState, books: Books, archived: boolean): OrgUnit[] {
  const units = books.units.filter((u) => archived || !u.archived);
  const node = (unit: UnitRecord): OrgUnit => {
    const manager = books.employments.find((e) => e.employmentId === unit.managerEmploymentId);
    return {
      id: unit.id, kind: unit.kind, name: unit.name, parentId: unit.parentId, archived: unit.archived,
      primaryCount: books.employments.filter((e) => e.primaryOrgUnitId === unit.id).length, secondaryCount: books.employments.filter((e) => e.secondaryUnitIds.includes(unit.id)).length,
      managerEmploymentId: unit.managerEmploymentId, managerName: manager ? memberName(state, manager.membershipId) : null,
      children: units.filter((u) => u.parentId === unit.id).map(node),
    };
  };
  return units.filter((u) => u.parentId === null || !units.some((p) => p.id === u.parentId)).map(node);
}

export function structureRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const unitOf = (call: ScopedCall, id: string | undefined = call.request.params.unitId ?? call.request.params.orgUnitId) => byId(booksOf(state, call).units, id, "That unit");
  const employmentOf = (call: ScopedCall, id: string | undefined = call.request.params.employmentId) => byId(booksOf(state, call).employments, id, "That employment", (e) => e.employmentId);
  const employmentView = (call: ScopedCall, employment: EmploymentRecord) => {
    const books = booksOf(state, call);
    const membership = state.world.memberships.find((m) => m.id === employment.membershipId);
    const unit = books.units.find((u) => u.id === employment.primaryOrgUnitId);
    const manager = books.employments.find((e) => e.employmentId === employment.managerEmploymentId);
    const position = books.positions.find((p) => p.id === employment.positionId);
    return {
      employmentId: employment.employmentId, name: memberName(state, employment.membershipId) ?? "", username: (membership && state.user(membership.userId)?.username) ?? "",
      role: membership?.role ?? "MEMBER", membershipStatus: membership?.status ?? "REMOVED", status: employment.status, primaryOrgUnitId: employment.primaryOrgUnitId, primaryUnitName: unit?.name ?? null,
      managerEmploymentId: employment.managerEmploymentId, managerName: manager ? memberName(state, manager.membershipId) : null, positionId: employment.positionId, positionName: position?.name ?? null,
      displayTitle: employment.displayTitle, employmentType: employment.employmentType, employeeNumber: employment.employeeNumber, secondaryUnits: employment.secondaryUnitIds.length,
    };
  };
  const portalOf = (call: ScopedCall) => {
    const portal = booksOf(state, call).portal;
    if (!portal.portal) throw new Refusal(409, "NO_PORTAL", "Create the portal first");
    return portal;
  };
  const relationshipOf = (call: ScopedCall, id: string | undefined) => byId(portalOf(call).relationships, id, "That portal company");

  api.scoped("GET", "/v1/structure/organization", "structureOrganization", (call) => {
    const books = booksOf(state, call);
    const entities = books.entities.filter((e) => !e.archived);
    return {
      counts: { units: books.units.filter((u) => !u.archived).length, employments: books.employments.filter((e) => e.status === "ACTIVE").length, positions: books.positions.filter((p) => !p.archived).length },
      legalEntities: books.entities.map((e) => ({ ...e })), singleEntity: entities.length <= 1,
    };
  });

  api.scoped("PUT", "/v1/structure/legal-entities", "saveLegalEntity", (call) => {
    requireAdmin(call);
    const { id, isDefault, ...fields } = bodyOf(LegalEntitySave, call.body);
    const books = booksOf(state, call);
    const entity = id ? byId(books.entities, id, "That legal entity") : { id: randomUUID(), name: fields.name, country: null, taxId: null, currency: null, isDefault: books.entities.length === 0, archived: false };
    Object.assign(entity, { name: fields.name, ...(fields.taxId !== undefined ? { taxId: fields.taxId } : {}), ...(fields.country !== undefined ? { country: fields.country } : {}), ...(fields.currency !== undefined ? { currency: fields.currency } : {}) });
    if (!id) books.entities.push(entity);
    if (isDefault) for (const other of books.entities) other.isDefault = other === entity;
    return { id: entity.id };
  });

  api.scoped("GET", "/v1/structure/units{?archived}", "structureUnits", (call) => unitTree(state, booksOf(state, call), call.query.get("archived") === "true"));

  api.scoped("PUT", "/v1/structure/units", "saveOrgUnit", (call) => {
    requireAdmin(call);
    const { id, name, parentId, kind } = bodyOf(SaveOrgUnitRequest, call.body);
    const books = booksOf(state, call);
    if (parentId) {
      unitOf(call, parentId);
      // A unit may not sit under itself or one of its own units.
      for (let at: string | null = parentId; at; at = books.units.find((u) => u.id === at)?.parentId ?? null) if (at === id) throw invalid("A unit cannot sit under itself");
    }
    if (id) return void Object.assign(unitOf(call, id), { name, parentId: parentId ?? null, kind });
    const unitId = randomUUID();
    books.units.push({ id: unitId, kind, name, parentId: parentId ?? null, archived: false, managerEmploymentId: null });
    return { id: unitId };
  });

  api.scoped("POST", "/v1/structure/units/{unitId}/archive", "archiveOrgUnit", (call) => {
    requireAdmin(call);
    unitOf(call).archived = bodyOf(Archived, call.body).archived;
  });

  api.scoped("POST", "/v1/structure/units/{unitId}/manager", "setUnitManager", (call) => {
    requireAdmin(call);
    const unit = unitOf(call);
    const { employmentId } = bodyOf(z.object({ employmentId: z.guid().nullable() }), call.body);
    unit.managerEmploymentId = employmentId ? employmentOf(call, employmentId).employmentId : null;
  });

  api.scoped("GET", "/v1/structure/positions", "structurePositions", (call) => {
    const books = booksOf(state, call);
    return books.positions.map((p) => ({ ...p, heldBy: books.employments.filter((e) => e.positionId === p.id && e.status === "ACTIVE").length }));
  });

  api.scoped("PUT", "/v1/structure/positions", "savePosition", (call) => {
    requireAdmin(call);
    const { id, name, description } = bodyOf(PositionSave, call.body);
    const books = booksOf(state, call);
    if (id) return void Object.assign(byId(books.positions, id, "That position"), { name, ...(description !== undefined ? { description } : {}) });
    const positionId = randomUUID();
    books.positions.push({ id: positionId, name, description: description ?? null, archived: false });
    return { id: positionId };
  });

  api.scoped("POST", "/v1/structure/positions/{positionId}/archive", "archivePosition", (call) => {
    requireAdmin(call);
    byId(booksOf(state, call).positions, call.request.params.positionId, "That position").archived = bodyOf(Archived, call.body).archived;
  });

  api.scoped("GET", "/v1/structure/people", "structurePeople", (call) => booksOf(state, call).employments.map((e) => employmentView(call, e)));

  api.scoped("PUT", "/v1/structure/people/{employmentId}", "saveEmployment", (call) => {
    requireAdmin(call);
    const employment = employmentOf(call);
    const changes = bodyOf(SaveEmploymentRequest, call.body);
    if (changes.primaryOrgUnitId) unitOf(call, changes.primaryOrgUnitId);
    if (changes.managerEmploymentId) {
      if (changes.managerEmploymentId === employment.employmentId) throw invalid("Nobody manages themselves");
      employmentOf(call, changes.managerEmploymentId);
    }
    if (changes.positionId) byId(booksOf(state, call).positions, changes.positionId, "That position");
    Object.assign(employment, Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined)));
    // A unit is a person's primary or one of their others, never both.
    employment.secondaryUnitIds = employment.secondaryUnitIds.filter((id) => id !== employment.primaryOrgUnitId);
  });

  api.scoped("GET", "/v1/structure/people/{employmentId}/units", "secondaryUnits", (call) => {
    const employment = employmentOf(call);
    return employment.secondaryUnitIds.map((id) => ({ orgUnitId: id, name: booksOf(state, call).units.find((u) => u.id === id)?.name ?? "" }));
  });

  api.scoped("POST", "/v1/structure/people/{employmentId}/units", "addSecondaryUnit", (call) => {
    requireAdmin(call);
    const employment = employmentOf(call);
    const unit = unitOf(call, bodyOf(z.object({ orgUnitId: z.guid() }), call.body).orgUnitId);
    if (unit.id === employment.primaryOrgUnitId) throw invalid("That is the person's main unit already");
    if (!employment.secondaryUnitIds.includes(unit.id)) employment.secondaryUnitIds.push(unit.id);
  });

  api.scoped("DELETE", "/v1/structure/people/{employmentId}/units/{orgUnitId}", "removeSecondaryUnit", (call) => {
    requireAdmin(call);
    const employment = employmentOf(call);
    if (!employment.secondaryUnitIds.includes(call.request.params.orgUnitId ?? "")) throw notFound("That unit");
    employment.secondaryUnitIds = employment.secondaryUnitIds.filter((id) => id !== call.request.params.orgUnitId);
  });

  api.scoped("GET", "/v1/business/portal", "portalOverview", (call) => {
    const { portal, modules, relationships, accounts, shares } = booksOf(state, call).portal;
    return {
      portal, modules, relationships,
      accounts: accounts.map(({ relationshipId: _r, passwordHash: _p, ...a }) => a),
      shares: shares.map(({ fieldPolicy: _f, ...s }) => s),
      domains: booksOf(state, call).portalDomains,
    };
  });

  api.scoped("POST", "/v1/business/portal", "createPortal", (call) => {
    requireAdmin(call);
    const { name, slug } = bodyOf(CreatePortalRequest, call.body);
    const books = booksOf(state, call);
    if (books.portal.portal) throw new Refusal(409, "PORTAL_EXISTS", "The workspace has a portal already");
    books.portal.portal = { slug, name, status: "ACTIVE", branding: { logoText: name, headline: `Welcome to ${name}`, subheadline: "Your bookings, documents and payments in one place", primaryColor: "#1f5fbf" }, settings: { requestsDepartmentId: null } };
    books.portal.modules = portalSections.map((moduleKey) => ({ id: randomUUID(), moduleKey, displayName: null, enabled: true }));
  });

  api.scoped("PATCH", "/v1/business/portal", "updatePortal", (call) => {
    requireAdmin(call);
    const portal = portalOf(call).portal;
    const changes = bodyOf(UpdatePortalRequest, call.body);
    if (!portal) return;
    if (changes.requestsDepartmentId) byId(booksOf(state, call).areas, changes.requestsDepartmentId, "That department");
    if (changes.status) portal.status = changes.status;
    if (changes.branding) portal.branding = changes.branding;
    if (changes.contact !== undefined) portal.settings.contact = changes.contact ?? undefined;
    if (changes.requestsDepartmentId !== undefined) portal.settings.requestsDepartmentId = changes.requestsDepartmentId;
  });

  api.scoped("PUT", "/v1/business/portal/modules", "setPortalModule", (call) => {
    requireAdmin(call);
    const change = bodyOf(PortalModule, call.body);
    const module = byId(portalOf(call).modules, change.moduleKey, "That portal section", (m) => m.moduleKey);
    if ("enabled" in change) {
      if (!change.enabled && module.moduleKey === "overview") throw new Refusal(409, "SECTION_REQUIRED", "The overview cannot be switched off");
      module.enabled = change.enabled;
    } else module.displayName = change.displayName?.trim() || null;
  });

  api.scoped("POST", "/v1/business/portal/relationships", "addPortalRelationship", (call) => {
    requireAdmin(call);
    const { companyId } = bodyOf(z.object({ companyId: z.guid(), relationshipType: RelationshipType }), call.body);
    const portal = portalOf(call);
    const company = byId(booksOf(state, call).companies, companyId, "That company");
    if (portal.relationships.some((r) => r.company_id === company.id)) throw new Refusal(409, "RELATIONSHIP_EXISTS", "That company is in the portal already");
    const id = randomUUID();
    portal.relationships.push({ id, company_id: company.id, company_name: company.name, accounts: 0, shares: 0 });
    return { id };
  });

  api.scoped("POST", "/v1/business/portal/accounts", "createPortalAccount", (call) => {
    requireAdmin(call);
    const { relationshipId, email, displayName, password } = bodyOf(CreatePortalAccountRequest, call.body);
    const portal = portalOf(call);
    const relationship = relationshipOf(call, relationshipId);
    if (portal.accounts.some((a) => a.email === email.toLowerCase())) throw new Refusal(409, "ACCOUNT_EXISTS", "That address has a portal login already");
    const id = randomUUID();
    portal.accounts.push({ id, email: email.toLowerCase(), displayName, status: "ACTIVE", lastLoginAt: null, relationshipId: relationship.id, passwordHash: hashPassword(password) });
    relationship.accounts += 1;
    audit(state, call, "portal.account.created", "portal_account", id);
    return { id };
  });

  api.scoped("PATCH", "/v1/business/portal/accounts/{accountId}", "setPortalAccountStatus", (call) => {
    requireAdmin(call);
    const account = byId(portalOf(call).accounts, call.request.params.accountId, "That portal login");
    account.status = bodyOf(z.object({ status: z.enum(["ACTIVE", "REVOKED"]) }), call.body).status;
  });

  api.scoped("POST", "/v1/business/portal/shares", "sharePortalObject", (call) => {
    requireAdmin(call);
    const share = bodyOf(PortalShare, call.body);
    const portal = portalOf(call);
    const relationship = relationshipOf(call, share.relationshipId);
    const books = booksOf(state, call);
    const labels: Record<typeof share.targetKind, () => string | undefined> = {
      REFERENCE: () => state.world.references.find((r) => r.id === share.targetId && r.organizationId === call.organization.id)?.title,
      FILE: () => state.world.files.find((f) => f.id === share.targetId && f.organizationId === call.organization.id)?.filename,
      FINANCIAL_DOCUMENT: () => books.financeDocuments.find((d) => d.id === share.targetId)?.documentNumber ?? undefined,
      PAYMENT: () => books.payments.find((p) => p.id === share.targetId)?.title,
    };
    const label = labels[share.targetKind]();
    if (label === undefined) throw notFound("What is shared");
    const shared = portal.shares.some((s) => s.target_kind === share.targetKind && s.target_id === share.targetId && s.relationship_id === relationship.id);
    if (shared) throw invalidField("targetId", "What is shared", "shared with this client already");
    const id = randomUUID();
    portal.shares.push({ id, target_kind: share.targetKind, target_id: share.targetId, label, relationship_id: relationship.id, note: share.note ?? null, ...(share.fieldPolicy ? { fieldPolicy: share.fieldPolicy } : {}) });
    relationship.shares += 1;
    return { id };
  });

  api.scoped("DELETE", "/v1/business/portal/shares/{shareId}", "revokePortalShare", (call) => {
    requireAdmin(call);
    const portal = portalOf(call);
    const share = removeById(portal.shares, call.request.params.shareId, "That share");
    const relationship = portal.relationships.find((r) => r.id === share.relationship_id);
    if (relationship) relationship.shares -= 1;
  });

  api.scoped("POST", "/v1/business/portal/domains", "addPortalDomain", (call) => {
    requireAdmin(call);
    portalOf(call);
    const { hostname } = bodyOf(AddPortalDomainRequest, call.body);
    const domains = booksOf(state, call).portalDomains;
    if (domains.some((d) => d.hostname === hostname)) throw new Refusal(409, "DOMAIN_EXISTS", "That address is added already");
    const id = randomUUID();
    domains.push({ id, hostname, status: "PENDING" });
    return { id };
  });

  // No name server answers here: a host under .invalid resolves to nothing and never verifies,
  // every other one points at the portal's own host name.
  api.scoped("POST", "/v1/business/portal/domains/{domainId}/verify", "verifyPortalDomain", (call) => {
    requireAdmin(call);
    const domain = byId(booksOf(state, call).portalDomains, call.request.params.domainId, "That address");
    const slug = portalOf(call).portal?.slug ?? "";
    if (domain.hostname.endsWith(".invalid")) return { status: domain.status };
    domain.status = "ACTIVE";
    return { status: domain.status, checkedTarget: `${slug}.${state.clientPortalDomain}` };
  });

  api.scoped("DELETE", "/v1/business/portal/domains/{domainId}", "removePortalDomain", (call) => {
    requireAdmin(call);
    removeById(booksOf(state, call).portalDomains, call.request.params.domainId, "That address");
  });

  api.scoped("GET", "/v1/business/portal/relationships/{relationshipId}/preview", "portalPreview", (call) => {
    const portal = portalOf(call);
    const relationship = relationshipOf(call, call.request.params.relationshipId);
    const books = booksOf(state, call);
    const shares = portal.shares.filter((s) => s.relationship_id === relationship.id);
    const ids = (kind: string) => new Set(shares.filter((s) => s.target_kind === kind).map((s) => s.target_id));
    const policyOf = (referenceId: string) => shares.find((s) => s.target_kind === "REFERENCE" && s.target_id === referenceId)?.fieldPolicy ?? { showStatus: true, showDates: true };
    const own = state.world.references.filter((r) => r.organizationId === call.organization.id && ids("REFERENCE").has(r.id));
    const files = state.world.files.filter((f) => f.organizationId === call.organization.id && ids("FILE").has(f.id));
    return {
      references: own.map((r) => {
        const policy = policyOf(r.id);
        return { id: r.id, code: r.code, title: r.title, ...(policy.showStatus ? { state: r.state } : {}), ...(policy.showDates && r.startsOn ? { startsOn: r.startsOn } : {}) };
      }),
      documents: files.map((f) => ({ id: f.id, filename: f.filename })),
      amounts: [
        ...books.financeDocuments.filter((d) => ids("FINANCIAL_DOCUMENT").has(d.id)).map((d) => ({ id: d.id, number: d.documentNumber, status: d.paymentStatus ?? d.docType, amountMinor: d.totalMinor, currency: d.currency })),
        ...books.payments.filter((p) => ids("PAYMENT").has(p.id)).map((p) => ({ id: p.id, number: p.documentNumber, status: p.status, amountMinor: p.amountMinor, currency: p.currency })),
      ],
    };
  });
}
