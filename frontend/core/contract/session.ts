// Who is signed in, the workspaces, the active workspace, the version policy
// and the members of a workspace.
import { z } from "zod";
import { ReleaseChannel, UpdateSeverity } from "./enums";
import { Role } from "./roles";
import { Count, Integer, IsoDate, IsoTimestamp, RealIsoDate, Uuid, WebAddress, text } from "./values";

/** The entity kinds a workspace may rename. */
export const TerminologyKey = z.enum([
  "reference",
  "customer",
  "supplier",
  "contact",
  "company",
  "location",
  "document",
  "request",
  "payable",
  "receivable",
]);
export type TerminologyKey = z.infer<typeof TerminologyKey>;

export const ModuleKey = z.enum([
  "organization",
  "people",
  "oversight",
  "crm",
  "sales",
  "operations",
  "projects",
  "suppliers",
  "purchasing",
  "finance",
  "accounting",
  "catalogue",
  "inventory",
  "documents",
  "assets",
  "reports",
  "analytics",
  "approvals",
  "automations",
  "integrations",
  "audit",
  "security",
  "settings",
  "custom_objects",
  "management",
  "portal",
]);
export type ModuleKey = z.infer<typeof ModuleKey>;

export const OrganizationStatus = z.enum(["ACTIVE", "SUSPENDED", "EXPIRED", "PENDING_DELETION"]);
export type OrganizationStatus = z.infer<typeof OrganizationStatus>;

export const MembershipStatus = z.enum(["INVITED", "ACTIVE", "SUSPENDED", "REMOVAL_PENDING", "REMOVED"]);
export type MembershipStatus = z.infer<typeof MembershipStatus>;

/** Percent of the allowance used at which a warning is raised. */
export const AllowanceWarning = z.union([z.literal(80), z.literal(95), z.literal(100)]);
export type AllowanceWarning = z.infer<typeof AllowanceWarning>;

/** Answer of `/v1/config`, read before anyone is signed in. */
export const ClientConfig = z.object({
  supabaseUrl: WebAddress,
  supabaseAnonKey: z.string(),
  minSupportedVersion: z.string(),
  latestVersion: z.string(),
});
export type ClientConfig = z.input<typeof ClientConfig>;

export const User = z.object({
  id: Uuid,
  /** The workspace prefix, a hyphen and the local name. */
  username: z.string(),
  displayName: z.string(),
  locale: z.string(),
  timeZone: z.string(),
  hasMfa: z.boolean(),
  mustChangePassword: z.boolean(),
});
export type User = z.input<typeof User>;

export const WorkspaceSummary = z.object({
  organizationId: Uuid,
  name: z.string(),
  slug: z.string(),
  role: Role,
  status: OrganizationStatus,
  businessType: z.string().nullable(),
});
export type WorkspaceSummary = z.input<typeof WorkspaceSummary>;

export const TerminologyEntry = z.object({
  entityKey: TerminologyKey,
  singular: z.string(),
  plural: z.string(),
  icon: z.string().nullish(),
});
export type TerminologyEntry = z.input<typeof TerminologyEntry>;

/** An entry of the body of `saveTerminology`: both names given, each a word or a few. */
export const SaveTerminologyEntry = TerminologyEntry.extend({ singular: z.string().trim().min(1).max(60), plural: z.string().trim().min(1).max(60) });

/** The member's AI allowance in the current period; also the answer of `allowance`. */
export const AiAllowance = z.object({
  creditLimit: Integer,
  creditsUsed: Integer,
  percentUsed: Integer,
  /** The date or moment the allowance renews. */
  periodEnd: z.string(),
  warning: AllowanceWarning.nullable(),
  /** The credits of the member's own request for more that is still waiting; absent or null when none is. */
  pendingRequestCredits: Integer.nullish(),
});
export type AiAllowance = z.input<typeof AiAllowance>;

export const ActiveWorkspace = z.object({
  organizationId: Uuid,
  name: z.string(),
  usernamePrefix: z.string(),
  role: Role,
  membershipId: Uuid,
  modules: z.array(ModuleKey),
  /** The member's effective capabilities; absent or empty: the role table decides. */
  capabilities: z.array(z.string()).default([]),
  businessType: z.string().nullable(),
  terminology: z.array(TerminologyEntry).default([]),
  brandLogoUrl: z.string().nullable(),
  aiAllowance: AiAllowance,
  isPlatformAdmin: z.boolean(),
});
export type ActiveWorkspace = z.input<typeof ActiveWorkspace>;

/** The version policy of this client. */
export const ClientPolicy = z.object({
  minSupportedVersion: z.string(),
  latestVersion: z.string(),
  updateRequired: z.boolean(),
  severity: UpdateSeverity.default("OPTIONAL"),
  notes: z.string().nullable().default(null),
  publishedAt: IsoTimestamp.nullable().default(null),
  channel: z.string(),
});
export type ClientPolicy = z.input<typeof ClientPolicy>;

/** Answer of `session`: the first authenticated answer of every window. */
export const SessionBootstrap = z.object({
  user: User,
  workspaces: z.array(WorkspaceSummary),
  activeWorkspace: ActiveWorkspace.nullable(),
  clientPolicy: ClientPolicy,
});
export type SessionBootstrap = z.input<typeof SessionBootstrap>;

/** Answer of `connectorSession`: the key handed to the mail connector. */
export const ConnectorSession = z.object({
  key: z.string(),
  expiresAt: IsoTimestamp,
});
export type ConnectorSession = z.input<typeof ConnectorSession>;

export const Member = z.object({
  membershipId: Uuid,
  userId: Uuid,
  username: z.string(),
  displayName: z.string().nullable(),
  mustChangePassword: z.boolean(),
  role: Role,
  status: MembershipStatus,
  /** Job title. */
  title: z.string().nullable(),
  modules: z.array(z.string()),
  mailboxCount: Count,
  absenceFrom: IsoDate.nullable(),
  absenceTo: IsoDate.nullable(),
});
export type Member = z.input<typeof Member>;

/** The answer of `usernameAvailable`; `reason` says why a name cannot be had. */
export const UsernameAvailability = z.object({ available: z.boolean(), reason: z.string() });
export type UsernameAvailability = z.input<typeof UsernameAvailability>;

export const ChangePasswordRequest = z.object({
  currentPassword: text({ min: 1, max: 200 }).optional(),
  newPassword: text({ min: 10, max: 200 }),
});
export type ChangePasswordRequest = z.input<typeof ChangePasswordRequest>;

export const CreateMemberRequest = z.object({
  /** The part of the sign-in name after the prefix and hyphen. */
  localName: text({ min: 2, max: 32 }),
  displayName: text({ min: 1, max: 120 }),
  role: Role.extract(["ADMIN", "MEMBER"]),
  title: text({ max: 120 }).optional(),
  temporaryPassword: text({ min: 8, max: 200 }),
});
export type CreateMemberRequest = z.input<typeof CreateMemberRequest>;

export const ResetMemberPasswordRequest = z.object({
  temporaryPassword: text({ min: 8, max: 200 }),
});
export type ResetMemberPasswordRequest = z.input<typeof ResetMemberPasswordRequest>;

export const SetWorkspacePrefixRequest = z.object({
  prefix: text({ min: 2, max: 8 }),
});
export type SetWorkspacePrefixRequest = z.input<typeof SetWorkspacePrefixRequest>;

/** The body of `renameWorkspace`: the company's name. */
export const RenameWorkspaceRequest = z.object({ name: z.string().trim().min(1).max(120) });
export type RenameWorkspaceRequest = z.input<typeof RenameWorkspaceRequest>;

export const SetAbsenceRequest = z.object({
  from: RealIsoDate.nullable(),
  to: RealIsoDate.nullable(),
  /** Who covers the member's work. */
  delegateMembershipId: Uuid.nullable(),
});
export type SetAbsenceRequest = z.input<typeof SetAbsenceRequest>;

export const DeviceRegistration = z.object({
  deviceLabel: text({ min: 1, max: 120 }),
  platform: text({ max: 60 }),
  clientVersion: text({ max: 40 }),
  releaseChannel: ReleaseChannel.default("stable"),
});
export type DeviceRegistration = z.input<typeof DeviceRegistration>;

export const Device = z.object({
  id: Uuid,
  deviceLabel: z.string(),
  platform: z.string().nullable(),
  clientVersion: z.string().nullable(),
  releaseChannel: z.string(),
  lastSeenAt: IsoTimestamp,
  /** The device of this request. */
  isCurrent: z.boolean(),
});
export type Device = z.input<typeof Device>;
