// Contacts and their approval, the contact hierarchy, directory companies
// with their workspace, and locations.
import { z } from "zod";
import { PaymentDirection } from "./money";
import { Confidence, Count, CountryCode, Integer, IsoDate, IsoTimestamp, MinorUnits, typedEmail, Uuid } from "./values";

export const ContactVisibility = z.enum(["COMPANY", "PRIVATE", "PENDING_APPROVAL"]);
export type ContactVisibility = z.infer<typeof ContactVisibility>;

export const CompanyRole = z.enum(["CUSTOMER", "SUPPLIER", "PARTNER", "LEAD"]);
export type CompanyRole = z.infer<typeof CompanyRole>;

export const CompanyPreference = z.enum(["PREFERRED", "AVOID"]);
export type CompanyPreference = z.infer<typeof CompanyPreference>;

export const Contact = z.object({
  id: Uuid,
  displayName: z.string(),
  company: z.string().nullable(),
  roleTitle: z.string().nullable(),
  phone: z.string().nullable(),
  notes: z.string().nullable(),
  emails: z.array(z.object({ address: z.string() })),
  /** Its level in the contact hierarchy. */
  hierarchyNodeId: Uuid.nullable(),
  visibility: ContactVisibility,
  /** The member's own contact; only its owner may submit it for sharing. */
  mine: z.boolean(),
});
export type Contact = z.input<typeof Contact>;

/** The body of `createContact` and `updateContact`. */
export const SaveContactRequest = z.object({
  displayName: z.string(),
  company: z.string().nullable(),
  roleTitle: z.string().nullable(),
  phone: z.string().nullable(),
  notes: z.string().nullable(),
  /** The addresses. */
  emails: z.array(typedEmail({ max: 320 })),
  hierarchyNodeId: Uuid.nullable(),
  visibility: ContactVisibility.optional(),
  /** Share with the company rather than keep private. */
  shareWithCompany: z.boolean(),
});
export type SaveContactRequest = z.input<typeof SaveContactRequest>;

/** Answer of `contactSummary`: counts of contacts. */
export const ContactSummary = z.object({
  /** In the company directory. */
  company: Count,
  /** Private to their author. */
  private: Count,
  /** Waiting for review. */
  pending: Count,
  /** Merged away. */
  merged: Count,
});
export type ContactSummary = z.input<typeof ContactSummary>;

export const ContactHierarchyNode = z.object({
  id: Uuid,
  name: z.string(),
  /** Null at the top. */
  parentId: Uuid.nullable(),
  contactCount: Integer,
});
export type ContactHierarchyNode = z.input<typeof ContactHierarchyNode>;

export const ContactMergeProposal = z.object({
  id: Uuid,
  reason: z.string(),
  /** A number, or a decimal text such as "0.850". */
  confidence: z.union([Confidence, z.string()]),
});
export type ContactMergeProposal = z.input<typeof ContactMergeProposal>;

/** Someone seen in mail, offered when adding a contact. */
export const SeenPerson = z.object({
  name: z.string().nullable(),
  address: z.string(),
  company: z.string().nullable(),
  /** Messages from that address. */
  messages: Count,
});
export type SeenPerson = z.input<typeof SeenPerson>;

/** Two contacts that look like one person, and why. */
export const ContactDuplicate = z.object({
  a: z.object({ id: Uuid, name: z.string() }),
  b: z.object({ id: Uuid, name: z.string() }),
  reasons: z.array(z.string()),
});
export type ContactDuplicate = z.input<typeof ContactDuplicate>;

/** A contact submitted for the shared directory. */
export const PendingContact = z.object({
  id: Uuid,
  displayName: z.string(),
  company: z.string().nullable(),
  roleTitle: z.string().nullable(),
  reason: z.string(),
});
export type PendingContact = z.input<typeof PendingContact>;

export const DirectoryCompany = z.object({
  id: Uuid,
  name: z.string(),
  category: z.string().nullable(),
  roles: z.array(CompanyRole),
  /** Each count, and the whole record, is 0 when absent. */
  counts: z
    .object({
      contacts: Integer.optional(),
      locations: Integer.optional(),
      references: Integer.optional(),
    })
    .optional(),
});
export type DirectoryCompany = z.input<typeof DirectoryCompany>;

/** One company with everything around it. */
export const CompanyWorkspace = z.object({
  id: Uuid,
  name: z.string(),
  roles: z.array(CompanyRole),
  category: z.string().nullable(),
  country: z.string().nullable(),
  website: z.string().nullable(),
  legalName: z.string().nullable(),
  taxId: z.string().nullable(),
  billingEmail: z.string().nullable(),
  paymentTerms: z.string().nullable(),
  currency: z.string().nullable(),
  notes: z.string().nullable(),
  preference: CompanyPreference.nullable(),
  /** `ARCHIVED` marks an archived company. */
  status: z.string(),
  contacts: z.array(
    z.object({
      id: Uuid,
      displayName: z.string(),
      roleTitle: z.string().nullable(),
      email: z.string().nullable(),
      phone: z.string().nullable(),
    }),
  ),
  references: z.array(z.object({ id: Uuid, code: z.string().nullable(), title: z.string(), state: z.string() })),
  /** One row per direction and currency, as far as the member may see. */
  money: z.array(
    z.object({
      direction: PaymentDirection,
      currency: z.string(),
      /** Payments. */
      count: Integer,
      /** Settled to date. */
      settledMinor: MinorUnits,
      openMinor: MinorUnits,
      overdueMinor: MinorUnits,
    }),
  ),
  documents: z.array(
    z.object({
      id: Uuid,
      docType: z.string(),
      documentNumber: z.string().nullable(),
      issueDate: IsoDate.nullable(),
      filename: z.string().nullable(),
      totalMinor: MinorUnits.nullable(),
      currency: z.string().nullable(),
    }),
  ),
  activity: z.array(
    z.object({
      /** A machine word with dots or underscores. */
      action: z.string(),
      actorLabel: z.string().nullable(),
      at: IsoTimestamp,
    }),
  ),
  communication: z.object({
    lastHeardAt: IsoTimestamp.nullable(),
    /** The company's typical reply time. */
    medianReplySeconds: z.number().nullable(),
    /** Messages sent to the company in the last six months. */
    asked: Integer,
    /** Of those, answered. */
    replied: Integer,
  }),
});
export type CompanyWorkspace = z.input<typeof CompanyWorkspace>;

export const DirectoryLocation = z.object({
  id: Uuid,
  name: z.string(),
  /** Free text such as a hotel, an office or a warehouse. */
  kind: z.string(),
  /** Null: one of the organisation's own. */
  companyId: Uuid.nullable(),
  city: z.string().nullable(),
  country: z.string().nullable(),
  addressLine1: z.string().nullable(),
  latitude: z.number().nullable(),
  longitude: z.number().nullable(),
});
export type DirectoryLocation = z.input<typeof DirectoryLocation>;

/** The fields of `createDirectoryLocation` (all of them) and `updateDirectoryLocation` (those changed). */
export const SaveDirectoryLocationRequest = z.object({
  name: z.string().trim().min(1).max(200),
  kind: z.string().trim().min(1).max(80),
  companyId: Uuid.nullish(),
  city: z.string().max(120).nullish(),
  country: CountryCode.nullish(),
  addressLine1: z.string().max(300).nullish(),
  latitude: z.number().min(-90).max(90).nullish(),
  longitude: z.number().min(-180).max(180).nullish(),
});
export type SaveDirectoryLocationRequest = z.input<typeof SaveDirectoryLocationRequest>;
