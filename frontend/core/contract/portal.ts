// The client portal's administration overview. Some row fields keep the
// server's snake case.
import { z } from "zod";
import { email, Integer, IsoTimestamp, typedEmail, Uuid } from "./values";

export const PortalTargetKind = z.enum(["REFERENCE", "FILE", "FINANCIAL_DOCUMENT", "PAYMENT"]);
export type PortalTargetKind = z.infer<typeof PortalTargetKind>;

/** The role in which a company is admitted to the portal. */
export const RelationshipType = z.enum(["CUSTOMER", "SUPPLIER", "PARTNER", "DISTRIBUTOR", "AGENT"]);
export type RelationshipType = z.infer<typeof RelationshipType>;

export const PortalStatus = z.enum(["ACTIVE", "PAUSED"]);
export type PortalStatus = z.infer<typeof PortalStatus>;

export const PortalAccountStatus = z.enum(["ACTIVE", "REVOKED"]);
export type PortalAccountStatus = z.infer<typeof PortalAccountStatus>;

export const PortalBranding = z.object({
  logoText: z.string(),
  headline: z.string(),
  subheadline: z.string(),
  /** A hexadecimal colour. */
  primaryColor: z.string(),
});
export type PortalBranding = z.input<typeof PortalBranding>;

export const PortalContact = z.object({
  name: z.string(),
  title: z.string(),
  email: z.string(),
  phone: z.string(),
});
export type PortalContact = z.input<typeof PortalContact>;

export const ClientPortal = z.object({
  /** The portal's address key. */
  slug: z.string(),
  name: z.string(),
  status: PortalStatus,
  branding: PortalBranding,
  settings: z.object({
    contact: PortalContact.optional(),
    /** The department that receives portal requests. */
    requestsDepartmentId: Uuid.nullable(),
  }),
});
export type ClientPortal = z.input<typeof ClientPortal>;

export const PortalOverview = z.object({
  /** Null until a portal has been created. */
  portal: ClientPortal.nullable(),
  /** The portal's sections; `overview` cannot be switched off. */
  modules: z.array(
    z.object({
      id: Uuid,
      moduleKey: z.string(),
      /** Null shows the standard name. */
      displayName: z.string().nullable(),
      enabled: z.boolean(),
    }),
  ),
  /** The client companies admitted. */
  relationships: z.array(
    z.object({ id: Uuid, company_id: Uuid, company_name: z.string(), accounts: Integer, shares: Integer }),
  ),
  accounts: z.array(
    z.object({
      id: Uuid,
      email: z.string(),
      displayName: z.string(),
      status: PortalAccountStatus,
      lastLoginAt: IsoTimestamp.nullish(),
    }),
  ),
  /** Objects shared with a client. */
  shares: z.array(
    z.object({
      id: Uuid,
      target_kind: PortalTargetKind,
      target_id: Uuid,
      label: z.string().nullish(),
      relationship_id: Uuid,
      note: z.string().nullish(),
    }),
  ),
  /** Custom portal addresses; `ACTIVE` once verified. */
  domains: z.array(z.object({ id: Uuid, hostname: z.string(), status: z.string() })).optional(),
});
export type PortalOverview = z.input<typeof PortalOverview>;

/** The answer of a custom domain's verification. */
export const PortalDomainCheck = z.object({
  /** `ACTIVE` once the host name resolves to the portal. */
  status: z.string(),
  /** What the CNAME record resolved to at the check; absent when it resolved to nothing. */
  checkedTarget: z.string().nullish(),
});
export type PortalDomainCheck = z.input<typeof PortalDomainCheck>;

/** The body of `updatePortal`: its status, or its branding, contact card and request routing. */
export const UpdatePortalRequest = z.object({
  status: z.enum(["ACTIVE", "PAUSED"]).optional(),
  branding: z
    .object({
      logoText: z.string().max(80),
      headline: z.string().max(160),
      subheadline: z.string().max(300),
      primaryColor: z.string().regex(/^#[0-9a-fA-F]{6}$/, "use a colour such as #1F6FEB"),
    })
    .optional(),
  contact: z.object({ name: z.string().max(120), title: z.string().max(120), email: typedEmail({ max: 320 }), phone: z.string().max(60) }).nullish(),
  requestsDepartmentId: Uuid.nullish(),
});
export type UpdatePortalRequest = z.input<typeof UpdatePortalRequest>;

/** The body of `createPortal`: the portal's name and the address part that names it. */
export const CreatePortalRequest = z.object({
  name: z.string().trim().min(1).max(120),
  slug: z.string().regex(/^[a-z0-9][a-z0-9-]{1,38}[a-z0-9]$/, "use 3 to 40 lower-case letters, digits and hyphens"),
});
export type CreatePortalRequest = z.input<typeof CreatePortalRequest>;

/** The body of `addPortalDomain`. */
export const AddPortalDomainRequest = z.object({
  hostname: z
    .string()
    .toLowerCase()
    .regex(/^(?=.{4,253}$)([a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?\.)+[a-z]{2,}$/, "use a host name such as portal.example.com"),
});
export type AddPortalDomainRequest = z.input<typeof AddPortalDomainRequest>;

/** The body of `createPortalAccount`. */
export const CreatePortalAccountRequest = z.object({
  relationshipId: Uuid,
  email: email({ max: 320 }),
  displayName: z.string().trim().min(1).max(120),
  password: z.string().min(8).max(200),
});
export type CreatePortalAccountRequest = z.input<typeof CreatePortalAccountRequest>;

/** What the users of one client company see on the portal, as the service would show it to them. */
export const PortalPreview = z.object({
  references: z.array(
    z.object({
      id: Uuid,
      code: z.string().nullish(),
      title: z.string(),
      /** Absent when the share hides the status. */
      state: z.string().nullish(),
      /** Absent when the share hides the dates, or there is none. */
      startsOn: z.string().nullish(),
    }),
  ),
  documents: z.array(z.object({ id: Uuid, filename: z.string() })),
  amounts: z.array(
    z.object({
      id: Uuid,
      number: z.string().nullish(),
      status: z.string(),
      amountMinor: Integer.nullish(),
      currency: z.string().nullish(),
    }),
  ),
});
export type PortalPreview = z.input<typeof PortalPreview>;

/** A change of the portal: its status alone, or its branding, contact card and request routing together. */
export type PortalChange =
  | { status: PortalStatus }
  | { branding: PortalBranding; contact: PortalContact | null; requestsDepartmentId: string | null };
