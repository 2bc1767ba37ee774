import { z } from "zod";
import * as C from "../../contract/index.js";
import { op } from "../operation.js";

type Id = string;

// Areas are the business departments: the access grid and its people counts show them too.
const AREA_VIEWS = ["business/access"];

export const businessOperations = {
  businessNavigation: op<() => Promise<C.BusinessNavigation>>({ method: "GET", path: "/v1/business/navigation", answer: C.BusinessNavigation }),
  businessOverview: op<() => Promise<C.BusinessOverview>>({
    method: "GET",
    path: "/v1/business/overview",
    cache: "business:overview",
    answer: C.BusinessOverview,
  }),
  businessModules: op<() => Promise<{ modules: C.Module[] }>>({ method: "GET", path: "/v1/business/modules", answer: z.object({ modules: z.array(C.Module) }) }),
  businessAccess: op<() => Promise<C.BusinessAccess>>({ method: "GET", path: "/v1/business/access", answer: C.BusinessAccess }),
  setBusinessAccess: op<
    (
      body: { departmentId: Id; moduleKey: string } & ({ level: C.AccessLevel | null } | { capabilities: string[] }),
    ) => Promise<unknown>
  >({ method: "PUT", path: "/v1/business/access", bodyRecord: true }),
  personAccess: op<(membershipId: Id) => Promise<C.PersonAccess>>({
    method: "GET",
    path: "/v1/business/people/{membershipId}/access",
    answer: C.PersonAccess,
  }),
  setPersonOverride: op<
    (
      membershipId: Id,
      body: { capability: string; effect: C.OverrideEffect | null; reason?: string | null },
    ) => Promise<C.PersonAccess>
  >({ method: "PUT", path: "/v1/business/people/{membershipId}/override", bodyRecord: true }),
  businessRoles: op<() => Promise<{ roles: C.BusinessRole[] }>>({ method: "GET", path: "/v1/business/roles", answer: z.object({ roles: z.array(C.BusinessRole) }) }),
  saveBusinessRole: op<
    (body: { roleId?: Id | null; name: string; description?: string | null; capabilities: string[] }) => Promise<unknown>
  >({ method: "PUT", path: "/v1/business/roles", bodyRecord: true }),
  deleteBusinessRole: op<(roleId: Id) => Promise<unknown>>({ method: "DELETE", path: "/v1/business/roles/{roleId}" }),
  setPersonRoles: op<(membershipId: Id, roleIds: Id[]) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/business/people/{membershipId}/roles",
    body: ["roleIds"],
  }),
  businessRegisters: op<() => Promise<C.BusinessRegisters>>({ method: "GET", path: "/v1/business/registers", answer: C.BusinessRegisters }),
  saveLocation: op<
    (body: {
      locationId?: Id | null;
      name: string;
      code?: string | null;
      kind?: string | null;
      city?: string | null;
      country?: string | null;
    }) => Promise<C.BusinessRegisters>
  >({ method: "PUT", path: "/v1/business/locations", bodyRecord: true }),
  archiveLocation: op<(locationId: Id) => Promise<C.BusinessRegisters>>({
    method: "DELETE",
    path: "/v1/business/locations/{locationId}",
  }),
  businessReports: op<() => Promise<C.BusinessReports>>({ method: "GET", path: "/v1/business/reports", answer: C.BusinessReports }),
  auditTrail: op<(limit?: number) => Promise<C.AuditTrail>>({
    method: "GET",
    path: "/v1/business/audit",
    query: { param: "limit", fallback: 100 },
    answer: C.AuditTrail,
  }),
  proposeBlueprint: op<(description: string) => Promise<C.BlueprintProposal>>({
    method: "POST",
    path: "/v1/business/profile/propose",
    body: ["description"],
    readOnly: true,
    answer: C.BlueprintProposal,
  }),
  businessProfile: op<() => Promise<C.BusinessProfile>>({ method: "GET", path: "/v1/business/profile", answer: C.BusinessProfile }),
  saveBusinessProfile: op<(body: { description: string | null; industry: string | null }) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/business/profile",
    bodyRecord: true,
  }),
  saveTerminology: op<
    (body: { entries: C.TerminologyEntry[]; remove?: string[]; force?: boolean }) => Promise<unknown>
  >({ method: "PUT", path: "/v1/business/terminology", bodyRecord: true }),
  applyBlueprint: op<(blueprintKey: string) => Promise<C.BlueprintApplied>>({
    method: "POST",
    path: "/v1/business/blueprints/{blueprintKey}/apply",
    body: [],
    // It switches modules on, beyond the Business resource itself.
    invalidates: ["modules"],
  }),
  areas: op<(withLoad?: boolean) => Promise<C.Area[]>>({ method: "GET", path: "/v1/org/areas", query: { flag: "load" }, answer: z.array(C.Area) }),
  saveArea: op<
    (
      areaId: Id | null | undefined,
      body: {
        name: string;
        code?: string | null;
        colour?: C.AreaColour | null;
        description?: string | null;
        leadMembershipId?: Id | null;
      },
    ) => Promise<unknown>
  >({
    method: "POST",
    path: "/v1/org/areas",
    build: (areaId: Id | null | undefined, body: unknown) =>
      areaId
        ? { method: "PATCH", path: `/v1/org/areas/${encodeURIComponent(areaId)}`, body }
        : { method: "POST", path: "/v1/org/areas", body },
    invalidates: AREA_VIEWS,
  }),
  archiveArea: op<(areaId: Id) => Promise<unknown>>({ method: "DELETE", path: "/v1/org/areas/{areaId}", invalidates: AREA_VIEWS }),
  setAreaPeople: op<(areaId: Id, membershipIds: Id[]) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/org/areas/{areaId}/people",
    body: ["membershipIds"],
    invalidates: AREA_VIEWS,
  }),
  peopleBoard: op<() => Promise<C.PersonWorkload[]>>({ method: "GET", path: "/v1/org/people", answer: z.array(C.PersonWorkload) }),
  absences: op<(filter?: { readonly [field: string]: string | null | undefined }) => Promise<C.Absence[]>>({
    method: "GET",
    path: "/v1/org/absences",
    query: { rule: "A" },
    answer: z.array(C.Absence),
  }),
  recordAbsence: op<
    (body: { kind: C.AbsenceKind; from: string; to: string; note?: string | null }) => Promise<unknown>
  >({ method: "POST", path: "/v1/org/absences", bodyRecord: true }),
  removeAbsence: op<(absenceId: Id) => Promise<unknown>>({ method: "DELETE", path: "/v1/org/absences/{absenceId}" }),
};

// Structure writes also clear the organisation counts the structure page shows.
const STRUCTURE_COUNTS = ["structure:org"];

export const structureOperations = {
  structureOrganization: op<() => Promise<C.StructureOrganization>>({
    method: "GET",
    path: "/v1/structure/organization",
    cache: "structure:org",
    answer: C.StructureOrganization,
  }),
  saveLegalEntity: op<(body: { id?: Id; name: string; taxId?: string | null; isDefault?: boolean }) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/structure/legal-entities",
    bodyRecord: true,
    invalidates: STRUCTURE_COUNTS,
  }),
  structureUnits: op<(archived?: boolean) => Promise<C.OrgUnit[]>>({
    method: "GET",
    path: "/v1/structure/units",
    query: { flag: "archived" },
    answer: z.array(C.OrgUnit),
  }),
  saveOrgUnit: op<(body: { id?: Id; name: string; parentId?: Id | null; kind: C.OrgUnitKind }) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/structure/units",
    bodyRecord: true,
    invalidates: STRUCTURE_COUNTS,
  }),
  archiveOrgUnit: op<(unitId: Id, archived: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/structure/units/{unitId}/archive",
    body: ["archived"],
    invalidates: STRUCTURE_COUNTS,
  }),
  setUnitManager: op<(unitId: Id, employmentId: Id | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/structure/units/{unitId}/manager",
    body: ["employmentId"],
  }),
  structurePositions: op<() => Promise<C.Position[]>>({ method: "GET", path: "/v1/structure/positions", answer: z.array(C.Position) }),
  savePosition: op<(body: { id?: Id; name: string; description?: string | null }) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/structure/positions",
    bodyRecord: true,
    invalidates: STRUCTURE_COUNTS,
  }),
  archivePosition: op<(positionId: Id, archived: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/structure/positions/{positionId}/archive",
    body: ["archived"],
    invalidates: STRUCTURE_COUNTS,
  }),
  structurePeople: op<() => Promise<C.Employment[]>>({ method: "GET", path: "/v1/structure/people", answer: z.array(C.Employment) }),
  saveEmployment: op<(employmentId: Id, changes: Partial<C.Employment>) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/structure/people/{employmentId}",
    bodyRecord: true,
    invalidates: STRUCTURE_COUNTS,
  }),
  secondaryUnits: op<(employmentId: Id) => Promise<C.SecondaryUnit[]>>({
    method: "GET",
    path: "/v1/structure/people/{employmentId}/units",
    answer: z.array(C.SecondaryUnit),
  }),
  addSecondaryUnit: op<(employmentId: Id, orgUnitId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/structure/people/{employmentId}/units",
    body: ["orgUnitId"],
  }),
  removeSecondaryUnit: op<(employmentId: Id, orgUnitId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/structure/people/{employmentId}/units/{orgUnitId}",
  }),
};

export const portalOperations = {
  portalOverview: op<() => Promise<C.PortalOverview>>({ method: "GET", path: "/v1/business/portal", answer: C.PortalOverview }),
  createPortal: op<(body: { name: string; slug: string }) => Promise<unknown>>({
    method: "POST",
    path: "/v1/business/portal",
    bodyRecord: true,
  }),
  updatePortal: op<(change: C.PortalChange) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/business/portal",
    bodyRecord: true,
  }),
  setPortalModule: op<
    (body: { moduleKey: string } & ({ displayName: string | null } | { enabled: boolean })) => Promise<unknown>
  >({ method: "PUT", path: "/v1/business/portal/modules", bodyRecord: true }),
  addPortalRelationship: op<(body: { companyId: Id; relationshipType: C.RelationshipType }) => Promise<unknown>>({
    method: "POST",
    path: "/v1/business/portal/relationships",
    bodyRecord: true,
  }),
  createPortalAccount: op<
    (body: { relationshipId: Id; email: string; displayName: string; password: string }) => Promise<unknown>
  >({ method: "POST", path: "/v1/business/portal/accounts", bodyRecord: true }),
  setPortalAccountStatus: op<(accountId: Id, status: "ACTIVE" | "REVOKED") => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/business/portal/accounts/{accountId}",
    body: ["status"],
  }),
  sharePortalObject: op<
    (
      body: { relationshipId: Id; targetKind: C.PortalTargetKind; targetId: Id } & (
        | { fieldPolicy: { showStatus: boolean; showDates: boolean } }
        | { note: string }
      ),
    ) => Promise<unknown>
  >({ method: "POST", path: "/v1/business/portal/shares", bodyRecord: true }),
  revokePortalShare: op<(shareId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/business/portal/shares/{shareId}",
  }),
  addPortalDomain: op<(hostname: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/business/portal/domains",
    body: ["hostname"],
  }),
  verifyPortalDomain: op<(domainId: Id) => Promise<C.PortalDomainCheck>>({
    method: "POST",
    path: "/v1/business/portal/domains/{domainId}/verify",
    body: [],
  }),
  removePortalDomain: op<(domainId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/business/portal/domains/{domainId}",
  }),
  portalPreview: op<(relationshipId: Id) => Promise<C.PortalPreview>>({
    method: "GET",
    path: "/v1/business/portal/relationships/{relationshipId}/preview",
    answer: C.PortalPreview,
  }),
};
