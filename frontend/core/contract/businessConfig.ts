// What configures the Business workspace and describes the organisation:
// modules, navigation and overview, the access grid, business roles, the
// registers, the audit trail, reports, the catalogue and purchase orders.
import { z } from "zod";
import { BasisPoints, CountryCode, Integer, IsoTimestamp, JsonMap, MinorUnits, Uuid } from "./values";

export const ModuleCategory = z.enum([
  "ORGANIZATION",
  "COMMERCIAL",
  "OPERATIONS",
  "FINANCE",
  "RESOURCES",
  "INTELLIGENCE",
  "SYSTEM",
]);
export type ModuleCategory = z.infer<typeof ModuleCategory>;

/** A department's access to a module, lowest first. */
export const AccessLevel = z.enum(["VIEW", "CREATE", "EDIT", "APPROVE", "MANAGE", "ADMIN"]);
export type AccessLevel = z.infer<typeof AccessLevel>;

/** `READY`: built; `SHELL`: planned, shown as coming later. */
export const ModuleStatus = z.enum(["READY", "SHELL"]);
export type ModuleStatus = z.infer<typeof ModuleStatus>;

export const TileKind = z.enum(["money", "count"]);
export type TileKind = z.infer<typeof TileKind>;

export const OverrideEffect = z.enum(["GRANT", "REVOKE"]);
export type OverrideEffect = z.infer<typeof OverrideEffect>;

export const CatalogueItemKind = z.enum(["SERVICE", "PRODUCT"]);
export type CatalogueItemKind = z.infer<typeof CatalogueItemKind>;

export const PurchaseOrderState = z.enum(["DRAFT", "REQUESTED", "APPROVED", "ORDERED", "RECEIVED", "CANCELLED"]);
export type PurchaseOrderState = z.infer<typeof PurchaseOrderState>;

export const Module = z.object({
  /** A `ModuleKey`. */
  key: z.string(),
  name: z.string(),
  description: z.string().nullable(),
  category: ModuleCategory.nullable(),
  /** Display order. */
  position: Integer,
  status: ModuleStatus,
  /** Cannot be switched off. */
  alwaysOn: z.boolean(),
  /** Switched on for this organisation. */
  enabled: z.boolean(),
  /** Every capability the module defines. */
  capabilities: z.array(z.string()),
  /** The capabilities each level gives. */
  levels: z.partialRecord(AccessLevel, z.array(z.string())),
  /** The navigation entries the module contributes. */
  businessNav: z.array(z.string()),
});
export type Module = z.input<typeof Module>;

export const NavEntry = z.object({
  /** The view the entry opens. */
  key: z.string(),
  moduleKey: z.string(),
  label: z.string(),
  status: ModuleStatus,
});
export type NavEntry = z.input<typeof NavEntry>;

export const NavSection = z.object({
  category: ModuleCategory,
  label: z.string(),
  entries: z.array(NavEntry),
});
export type NavSection = z.input<typeof NavSection>;

export const BusinessNavigation = z.object({
  /** The member may open the Business workspace. */
  canOpen: z.boolean(),
  sections: z.array(NavSection),
});
export type BusinessNavigation = z.input<typeof BusinessNavigation>;

export const OverviewTile = z.object({
  key: z.string(),
  label: z.string(),
  /** For `money`, minor units of `currency` (EUR when missing). */
  value: z.number(),
  kind: TileKind,
  currency: z.string().optional(),
});
export type OverviewTile = z.input<typeof OverviewTile>;

export const AttentionItem = z.object({
  key: z.string(),
  label: z.string(),
  count: Integer,
  /** The view that shows the items. */
  view: z.string(),
});
export type AttentionItem = z.input<typeof AttentionItem>;

/** Without `attention`, nothing needs attention. */
export const BusinessOverview = z.object({
  tiles: z.array(OverviewTile),
  attention: z.array(AttentionItem).optional(),
});
export type BusinessOverview = z.input<typeof BusinessOverview>;

export const AccessDepartment = z.object({
  id: Uuid,
  name: z.string(),
  code: z.string().nullable(),
  colour: z.string().nullable(),
  people: Integer,
});
export type AccessDepartment = z.input<typeof AccessDepartment>;

/** A null level with capabilities is a custom set that no level describes. */
export const AccessCell = z.object({
  level: AccessLevel.nullable(),
  /** What is enforced. */
  capabilities: z.array(z.string()),
});
export type AccessCell = z.input<typeof AccessCell>;

/** The access grid; a department and module without a cell has no access. */
export const BusinessAccess = z.object({
  departments: z.array(AccessDepartment),
  modules: z.array(Module),
  /** Keyed by the department's id, a colon and the module's key. */
  cells: z.record(z.string(), AccessCell),
});
export type BusinessAccess = z.input<typeof BusinessAccess>;

/** The key of a cell of the access grid. */
export function accessCellKey(departmentId: string, moduleKey: string): string {
  return `${departmentId}:${moduleKey}`;
}

export const DepartmentGrant = z.object({
  departmentId: Uuid,
  /** The department's name. */
  department: z.string(),
  moduleKey: z.string(),
  level: AccessLevel.nullable(),
  capabilities: z.array(z.string()),
});
export type DepartmentGrant = z.input<typeof DepartmentGrant>;

export const RoleGrant = z.object({
  roleId: Uuid,
  /** The role's name. */
  role: z.string(),
  capabilities: z.array(z.string()),
});
export type RoleGrant = z.input<typeof RoleGrant>;

export const CapabilityOverride = z.object({
  capability: z.string(),
  effect: OverrideEffect,
  reason: z.string().nullable(),
});
export type CapabilityOverride = z.input<typeof CapabilityOverride>;

/** One member's business access and where it comes from. */
export const PersonAccess = z.object({
  /** The member's effective business capabilities. */
  capabilities: z.array(z.string()),
  fromDepartments: z.array(DepartmentGrant),
  fromRoles: z.array(RoleGrant),
  /** Exceptions written for this one member. */
  overrides: z.array(CapabilityOverride),
});
export type PersonAccess = z.input<typeof PersonAccess>;

/** A named set of capabilities that adds to what departments give. */
export const BusinessRole = z.object({
  id: Uuid,
  key: z.string(),
  name: z.string(),
  description: z.string().nullable(),
  capabilities: z.array(z.string()),
  isSystem: z.boolean(),
  /** Members holding it. */
  people: Integer,
});
export type BusinessRole = z.input<typeof BusinessRole>;

/** The body of `saveBusinessRole`; without a role id it makes a new role. */
export const SaveBusinessRoleRequest = z.object({
  roleId: Uuid.nullish(),
  name: z.string().trim().min(1).max(80),
  description: z.string().max(500).nullish(),
  capabilities: z.array(z.string()).max(100),
});
export type SaveBusinessRoleRequest = z.input<typeof SaveBusinessRoleRequest>;

export const RegisterLocation = z.object({
  id: Uuid,
  name: z.string(),
  code: z.string().nullable(),
  kind: z.string(),
  city: z.string().nullable(),
  country: z.string().nullable(),
  timezone: z.string().nullable(),
  legalEntityId: Uuid.nullable(),
});
export type RegisterLocation = z.input<typeof RegisterLocation>;

export const LegalEntity = z.object({
  id: Uuid,
  name: z.string(),
  country: z.string().nullable(),
  taxId: z.string().nullable(),
  currency: z.string().nullable(),
});
export type LegalEntity = z.input<typeof LegalEntity>;

export const CostCentre = z.object({
  id: Uuid,
  name: z.string(),
  code: z.string().nullable(),
  businessUnitId: Uuid.nullable(),
});
export type CostCentre = z.input<typeof CostCentre>;

export const BusinessRegisters = z.object({
  locations: z.array(RegisterLocation),
  entities: z.array(LegalEntity),
  costCentres: z.array(CostCentre),
});
export type BusinessRegisters = z.input<typeof BusinessRegisters>;

/** The body of `saveLocation`; without a location id it adds a location. */
export const SaveLocationRequest = z.object({
  locationId: Uuid.nullish(),
  name: z.string().trim().min(1).max(120),
  code: z.string().max(20).nullish(),
  kind: z.string().max(40).nullish(),
  city: z.string().max(120).nullish(),
  country: CountryCode.nullish(),
});
export type SaveLocationRequest = z.input<typeof SaveLocationRequest>;

export const AuditEvent = z.object({
  id: Uuid,
  action: z.string(),
  actor: z.string(),
  /** `SYSTEM` for the service itself. */
  actorKind: z.string(),
  targetType: z.string().nullable(),
  targetId: z.string().nullable(),
  metadata: JsonMap,
  createdAt: IsoTimestamp,
});
export type AuditEvent = z.input<typeof AuditEvent>;

export const AuditTrail = z.object({
  events: z.array(AuditEvent),
});
export type AuditTrail = z.input<typeof AuditTrail>;

export const ReportRow = z.object({
  label: z.string(),
  /** For a `money` report, minor units of `currency` (EUR when missing). */
  value: z.number(),
  count: Integer,
  currency: z.string().optional(),
});
export type ReportRow = z.input<typeof ReportRow>;

export const BusinessReport = z.object({
  key: z.string(),
  title: z.string(),
  kind: TileKind,
  rows: z.array(ReportRow),
});
export type BusinessReport = z.input<typeof BusinessReport>;

export const BusinessReports = z.object({
  reports: z.array(BusinessReport),
});
export type BusinessReports = z.input<typeof BusinessReports>;

export const CatalogueItem = z.object({
  id: Uuid,
  kind: CatalogueItemKind,
  name: z.string(),
  code: z.string().nullable(),
  description: z.string().nullable(),
  category: z.string().nullable(),
  unit: z.string().nullable(),
  /** Minor units of `currency`. */
  unitPriceMinor: z.number().nullable(),
  currency: z.string().nullable(),
  taxRateBasisPoints: BasisPoints.nullish(),
  supplierContactId: Uuid.nullable(),
  /** The supplier's name. */
  supplier: z.string().nullable(),
  active: z.boolean(),
});
export type CatalogueItem = z.input<typeof CatalogueItem>;

/** The body of `saveCatalogueItem`; without an item id it adds an item. */
export const SaveCatalogueItemRequest = z.object({
  itemId: Uuid.nullish(),
  kind: CatalogueItemKind,
  name: z.string().trim().min(1).max(200),
  code: z.string().max(40).nullish(),
  description: z.string().max(2000).nullish(),
  category: z.string().max(80).nullish(),
  unit: z.string().max(40).nullish(),
  unitPriceMinor: z.int().min(0).nullish(),
  currency: z.string().length(3).nullish(),
  taxRateBasisPoints: z.int().min(0).max(10_000).nullish(),
  supplierContactId: Uuid.nullish(),
  active: z.boolean().default(true),
});
export type SaveCatalogueItemRequest = z.input<typeof SaveCatalogueItemRequest>;

export const PurchaseOrder = z.object({
  id: Uuid,
  number: z.string().nullable(),
  state: PurchaseOrderState,
  /** The supplier's name. */
  supplier: z.string().nullable(),
  /** The reference's title. */
  reference: z.string().nullable(),
  /** The department's name. */
  department: z.string().nullable(),
  currency: z.string().nullable(),
  totalMinor: MinorUnits,
  /** When delivery is expected. */
  expectedAt: z.string().nullable(),
  createdAt: IsoTimestamp,
});
export type PurchaseOrder = z.input<typeof PurchaseOrder>;

export const PurchaseOrderLine = z.object({
  description: z.string(),
  quantity: z.number(),
  unitPriceMinor: z.number(),
});
export type PurchaseOrderLine = z.input<typeof PurchaseOrderLine>;

/** Answer of `purchaseOrder`: one order with what its editor reads. */
export const PurchaseOrderDetail = PurchaseOrder.extend({
  supplierContactId: Uuid.nullable(),
  referenceId: Uuid.nullable(),
  notes: z.string().nullable(),
  lines: z.array(PurchaseOrderLine),
});
export type PurchaseOrderDetail = z.input<typeof PurchaseOrderDetail>;
