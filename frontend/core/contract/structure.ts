// The organisation structure: units as a tree, and employments.
import { z } from "zod";
import { Role } from "./roles";
import { MembershipStatus } from "./session";
import { Integer, Uuid } from "./values";

export const OrgUnitKind = z.enum(["DEPARTMENT", "SUBDEPARTMENT", "TEAM"]);
export type OrgUnitKind = z.infer<typeof OrgUnitKind>;

export const EmploymentType = z.enum(["PERMANENT", "FIXED_TERM", "CONTRACTOR", "INTERN", "SEASONAL"]);
export type EmploymentType = z.infer<typeof EmploymentType>;

export const EmploymentStatus = z.enum(["ACTIVE", "SUSPENDED", "ENDED"]);
export type EmploymentStatus = z.infer<typeof EmploymentStatus>;

/** A unit with the next level of the tree in `children`. */
export interface OrgUnit {
  id: string;
  kind: OrgUnitKind;
  name: string;
  parentId: string | null;
  archived: boolean;
  /** People whose primary unit it is. */
  primaryCount: number;
  /** People who are also in it. */
  secondaryCount: number;
  managerEmploymentId: string | null;
  managerName: string | null;
  children: OrgUnit[];
}

export const OrgUnit: z.ZodType<OrgUnit, OrgUnit> = z.object({
  id: Uuid,
  kind: OrgUnitKind,
  name: z.string(),
  parentId: Uuid.nullable(),
  archived: z.boolean(),
  primaryCount: Integer,
  secondaryCount: Integer,
  managerEmploymentId: Uuid.nullable(),
  managerName: z.string().nullable(),
  get children() {
    return z.array(OrgUnit);
  },
});

// A server may leave out the login's details, the status and the line manager; an employment
// listed without a status is one that is active.
export const Employment = z.object({
  employmentId: Uuid,
  name: z.string(),
  username: z.string().optional(),
  role: Role.optional(),
  membershipStatus: MembershipStatus,
  status: EmploymentStatus.optional(),
  primaryOrgUnitId: Uuid.nullable(),
  primaryUnitName: z.string().nullable(),
  managerEmploymentId: Uuid.nullable().optional(),
  managerName: z.string().nullable().optional(),
  positionId: Uuid.nullable(),
  positionName: z.string().nullable(),
  /** The title shown, before the position's name. */
  displayTitle: z.string().nullable(),
  employmentType: EmploymentType,
  employeeNumber: z.string().nullable(),
  /** Other units the person belongs to. */
  secondaryUnits: Integer,
});
export type Employment = z.input<typeof Employment>;

/** The body of `saveEmployment`: the changed fields. */
export const SaveEmploymentRequest = Employment.pick({
  primaryOrgUnitId: true,
  managerEmploymentId: true,
  positionId: true,
  displayTitle: true,
  employmentType: true,
  employeeNumber: true,
  status: true,
}).partial();
export type SaveEmploymentRequest = z.input<typeof SaveEmploymentRequest>;

/** Answer of `structureOrganization`. */
export const StructureOrganization = z.object({
  counts: z.object({ units: Integer, employments: Integer, positions: Integer }),
  legalEntities: z.array(
    z.object({
      id: Uuid,
      name: z.string(),
      country: z.string().nullable(),
      taxId: z.string().nullable(),
      currency: z.string().nullable(),
      // A legal entity in the registers' narrower shape carries neither mark: it is not the
      // default and not archived.
      isDefault: z.boolean().optional(),
      archived: z.boolean().optional(),
    }),
  ),
  singleEntity: z.boolean(),
});
export type StructureOrganization = z.input<typeof StructureOrganization>;

/** The body of `saveOrgUnit`; without an id it adds a unit. */
export const SaveOrgUnitRequest = z.object({
  id: Uuid.optional(),
  name: z.string().trim().min(1).max(120),
  parentId: Uuid.nullish(),
  kind: OrgUnitKind,
});
export type SaveOrgUnitRequest = z.input<typeof SaveOrgUnitRequest>;

/** A job the company defines, with how many active people hold it. */
export const Position = z.object({
  id: Uuid,
  name: z.string(),
  description: z.string().nullable(),
  archived: z.boolean(),
  heldBy: Integer,
});
export type Position = z.input<typeof Position>;

/** A unit a person also works in, besides their primary one. */
export const SecondaryUnit = z.object({ orgUnitId: Uuid, name: z.string() });
export type SecondaryUnit = z.input<typeof SecondaryUnit>;
