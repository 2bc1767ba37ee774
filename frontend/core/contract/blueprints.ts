// Ready-made starting setups for kinds of business; client and server hold
// the same table.
import { z } from "zod";
import { ModuleKey, TerminologyEntry } from "./session";
import { Confidence } from "./values";

export const BlueprintKey = z.enum(["travel_tour_operator", "construction", "professional_services", "logistics", "custom"]);
export type BlueprintKey = z.infer<typeof BlueprintKey>;

/** The workspace `businessType` a blueprint installs. */
export const BlueprintBusinessType = z.enum(["TRAVEL", "CONSTRUCTION", "SERVICES", "LOGISTICS", "GENERAL"]);
export type BlueprintBusinessType = z.infer<typeof BlueprintBusinessType>;

export const IndustryBlueprint = z.object({
  key: BlueprintKey,
  /** The name shown on the blueprint card. */
  label: z.string(),
  /** One line under the name. */
  description: z.string(),
  businessType: BlueprintBusinessType,
  /** The industry named in the business profile. */
  industry: z.string(),
  /** The modules to switch on. */
  modules: z.array(ModuleKey),
  /** The names to install; only the `reference` entry names an icon. */
  terminology: z.array(TerminologyEntry),
  companyCategories: z.array(z.string()),
  locationTypes: z.array(z.string()),
  documentCategories: z.array(z.string()),
  suggestedTags: z.array(z.string()),
  /** The description of the business handed to the AI; empty: none. */
  aiContext: z.string(),
});
export type IndustryBlueprint = z.input<typeof IndustryBlueprint>;

/** What the organisation says about itself, and the blueprint it last applied. */
export const BusinessProfileFields = z.object({
  description: z.string().nullable(),
  industry: z.string().nullable(),
  blueprintKey: BlueprintKey.nullable(),
});
export type BusinessProfileFields = z.input<typeof BusinessProfileFields>;

/**
 * Answer of `businessProfile`: the profile, its names and the blueprints on offer. A server may
 * instead answer flat, the profile's fields beside the names and no blueprint list; a reader
 * takes those when `profile` is absent and the contract's blueprints when none are listed.
 */
export const BusinessProfile = BusinessProfileFields.partial().extend({
  profile: BusinessProfileFields.nullable().optional(),
  terminology: z.array(TerminologyEntry),
  blueprints: z.array(IndustryBlueprint.pick({ key: true, label: true, description: true })).optional(),
});
export type BusinessProfile = z.input<typeof BusinessProfile>;

/** Answer of `proposeBlueprint`; a confidence above 0 means a blueprint matched. */
export const BlueprintProposal = z.object({
  key: BlueprintKey,
  label: z.string(),
  industry: z.string(),
  confidence: Confidence,
});
export type BlueprintProposal = z.input<typeof BlueprintProposal>;

/** Answer of `applyBlueprint`: the kinds whose existing names were kept are the conflicts. */
export const BlueprintApplied = z.object({
  modulesEnabled: z.array(z.string()),
  terminologyConflicts: z.array(z.string()),
});
export type BlueprintApplied = z.input<typeof BlueprintApplied>;

type Blueprint = z.output<typeof IndustryBlueprint>;

function freezeDeep<T>(value: T): T {
  if (value && typeof value === "object") {
    for (const inner of Object.values(value)) freezeDeep(inner);
    Object.freeze(value);
  }
  return value;
}

/** The five blueprints, in key order. */
export const INDUSTRY_BLUEPRINTS: Readonly<Record<BlueprintKey, Blueprint>> = freezeDeep({
  travel_tour_operator: {
    key: "travel_tour_operator",
    label: "Travel — tour operator / DMC",
    description: "Group travel, incoming agencies, destination management",
    businessType: "TRAVEL",
    industry: "Travel & Tourism",
    modules: ["crm", "suppliers", "finance", "approvals", "documents"],
    terminology: [
      { entityKey: "reference", singular: "Group", plural: "Groups", icon: "briefcase" },
      { entityKey: "customer", singular: "Client", plural: "Clients" },
      { entityKey: "supplier", singular: "Supplier", plural: "Suppliers" },
    ],
    companyCategories: ["Accommodation provider", "Coach company", "Guide", "Restaurant", "Attraction", "Agency"],
    locationTypes: ["Hotel", "Restaurant", "Venue", "Office", "Meeting point"],
    documentCategories: ["Vouchers", "Contracts", "Invoicing", "Rates", "Rooming lists", "Itineraries"],
    suggestedTags: ["Booking", "Confirmation", "Supplier", "Rooming list", "Voucher", "Urgent"],
    aiContext:
      "The company operates group travel: it receives group requests from agencies, asks hotels and transport providers for quotations, confirms bookings and invoices clients. References are usually booking or group numbers. Typical documents: rooming lists, confirmations, vouchers, itineraries. Typical suppliers: hotels, coach companies, guides, restaurants, attractions.",
  },
  construction: {
    key: "construction",
    label: "Construction",
    description: "Projects, subcontractors, procurement",
    businessType: "CONSTRUCTION",
    industry: "Construction",
    modules: ["crm", "suppliers", "purchasing", "finance", "approvals", "documents", "projects"],
    terminology: [
      { entityKey: "reference", singular: "Project", plural: "Projects", icon: "folder" },
      { entityKey: "supplier", singular: "Subcontractor", plural: "Subcontractors" },
    ],
    companyCategories: ["Subcontractor", "Materials supplier", "Engineering firm", "Client"],
    locationTypes: ["Site", "Warehouse", "Office", "Factory"],
    documentCategories: ["Contracts", "Plans", "Certificates", "Invoicing"],
    suggestedTags: ["Project", "Quote", "Subcontractor", "Delivery", "Invoice", "Urgent"],
    aiContext:
      "The company runs construction projects: it engages subcontractors, procures materials, tracks project milestones and invoices clients. References are usually project numbers. Typical documents: contracts, certificates, plans, purchase orders.",
  },
  professional_services: {
    key: "professional_services",
    label: "Professional services",
    description: "Consultancies, law firms, agencies",
    businessType: "SERVICES",
    industry: "Professional Services",
    modules: ["crm", "finance", "documents", "projects"],
    terminology: [
      { entityKey: "reference", singular: "Engagement", plural: "Engagements", icon: "file" },
      { entityKey: "customer", singular: "Client", plural: "Clients" },
    ],
    companyCategories: ["Client", "Partner firm", "Vendor"],
    locationTypes: ["Office"],
    documentCategories: ["Contracts", "Deliverables", "Invoicing"],
    suggestedTags: ["Client", "Deadline", "Contract", "Invoice", "Urgent"],
    aiContext:
      "The company sells professional services in client engagements. References are usually engagement, case or matter identifiers. Typical documents: contracts, proposals, deliverables, invoices.",
  },
  logistics: {
    key: "logistics",
    label: "Logistics & transport",
    description: "Freight, shipping, transport operators",
    businessType: "LOGISTICS",
    industry: "Logistics",
    modules: ["crm", "suppliers", "finance", "documents"],
    terminology: [
      { entityKey: "reference", singular: "Shipment", plural: "Shipments", icon: "briefcase" },
      { entityKey: "supplier", singular: "Carrier", plural: "Carriers" },
    ],
    companyCategories: ["Carrier", "Customer", "Customs agent", "Warehouse operator"],
    locationTypes: ["Warehouse", "Distribution centre", "Office", "Port"],
    documentCategories: ["Delivery notes", "Customs", "Contracts", "Invoicing"],
    suggestedTags: ["Shipment", "Delivery", "Customs", "Carrier", "Invoice", "Urgent"],
    aiContext:
      "The company moves freight: it coordinates carriers, tracks shipments and deliveries, handles customs paperwork and invoices customers. References are usually shipment, order or tracking numbers.",
  },
  custom: {
    key: "custom",
    label: "Custom business",
    description: "Start generic; enable and rename what you need",
    businessType: "GENERAL",
    industry: "General",
    modules: [],
    terminology: [],
    companyCategories: [],
    locationTypes: ["Office", "Warehouse", "Shop", "Other"],
    documentCategories: ["Contracts", "Invoicing", "Other"],
    suggestedTags: ["Customer", "Supplier", "Invoice", "Waiting", "Urgent"],
    aiContext: "",
  },
});
