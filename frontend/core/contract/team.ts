// Requests between colleagues, internal chat, handover before an absence and
// the team overview.
import { z } from "zod";
import { Role } from "./roles";
import { Integer, IsoDate, IsoTimestamp, Uuid, text } from "./values";

/** The first two are open. */
export const WorkRequestState = z.enum(["PENDING", "IN_PROGRESS", "DONE", "DECLINED", "CANCELLED"]);
export type WorkRequestState = z.infer<typeof WorkRequestState>;

const named = z.object({ name: z.string() });

/** A thing a request or chat message points at. */
export const ContextCard = z.object({
  kind: z.string(),
  targetId: z.string(),
  label: z.string(),
  detail: z.string().nullable(),
  /** False: the member may not open it; shown locked. */
  visible: z.boolean(),
});
export type ContextCard = z.input<typeof ContextCard>;

export const WorkRequest = z.object({
  id: Uuid,
  title: z.string(),
  body: z.string().nullable(),
  state: WorkRequestState,
  dueAt: IsoTimestamp.nullable(),
  sender: named.nullable(),
  recipient: named.nullable(),
  /** `PORTAL` for a request a client raised through the client portal. */
  origin: z.string(),
  /** The client's portal account. */
  portalAccountName: z.string().nullable(),
  context: z.array(ContextCard),
});
export type WorkRequest = z.input<typeof WorkRequest>;

export const CreateWorkRequest = z.object({
  recipientMembershipId: Uuid,
  title: text({ min: 2 }),
  body: z.string().nullable(),
  dueAt: IsoTimestamp.nullable(),
});
export type CreateWorkRequest = z.input<typeof CreateWorkRequest>;

/** `IN_PROGRESS` starts; `CANCELLED` is the sender's withdrawal. */
export const DecideWorkRequest = z.object({
  state: WorkRequestState.exclude(["PENDING"]),
  note: z.string().nullable(),
});
export type DecideWorkRequest = z.input<typeof DecideWorkRequest>;

/** A thread without a subject is named by its participants. */
export const ChatThread = z.object({
  id: Uuid,
  subject: z.string().nullable(),
  participants: z.array(named),
  /** The latest message. */
  preview: z.string().nullable(),
});
export type ChatThread = z.input<typeof ChatThread>;

export const ChatMessage = z.object({
  id: Uuid,
  sender: named,
  createdAt: IsoTimestamp,
  body: z.string().nullable(),
  context: z.array(ContextCard),
});
export type ChatMessage = z.input<typeof ChatMessage>;

export const StartChatRequest = z.object({
  /** The other members. */
  withMembershipIds: z.array(Uuid),
  subject: z.string().nullable(),
});
export type StartChatRequest = z.input<typeof StartChatRequest>;

export const SendChatRequest = z.object({
  body: z.string(),
  context: z.array(ContextCard).default([]),
});
export type SendChatRequest = z.input<typeof SendChatRequest>;

/** What the member could hand over. */
export const HandoverPreview = z.object({
  todos: z.array(z.object({ id: Uuid, title: z.string(), dueAt: IsoTimestamp.nullable() })),
  references: z.array(z.object({ id: Uuid, title: z.string(), state: z.string() })),
});
export type HandoverPreview = z.input<typeof HandoverPreview>;

/** Every item handed over becomes a request waiting for the delegate. */
export const CreateHandoverRequest = z.object({
  delegateMembershipId: Uuid,
  absentFrom: IsoDate,
  absentTo: IsoDate,
  todoIds: z.array(Uuid),
  referenceIds: z.array(Uuid),
});
export type CreateHandoverRequest = z.input<typeof CreateHandoverRequest>;

export const TeamMember = z.object({
  membershipId: Uuid,
  name: z.string(),
  role: Role,
  title: z.string().nullable(),
  away: z.boolean(),
  absenceTo: IsoDate.nullable(),
  delegateName: z.string().nullable(),
  /** Names of the people this member covers. */
  coveringFor: z.array(z.string()),
});
export type TeamMember = z.input<typeof TeamMember>;

export const TeamOverview = z.object({
  counts: z.object({ away: Integer, requestsForYou: Integer, requestsYouSent: Integer }),
  people: z.array(TeamMember),
  conversations: z.array(ChatThread.extend({ lastMessageAt: IsoTimestamp })),
  requests: z.object({
    forYou: z.array(
      z.object({ id: Uuid, title: z.string(), sender: named.nullable(), dueAt: IsoTimestamp.nullable() }),
    ),
    fromYou: z.array(z.object({ id: Uuid, title: z.string(), recipient: named.nullable(), state: WorkRequestState })),
  }),
  handovers: z.array(
    z.object({
      id: Uuid,
      /** The member's own absence. */
      mine: z.boolean(),
      delegate: named,
      absent: named,
      absentFrom: IsoDate,
      absentTo: IsoDate,
      acceptedCount: Integer,
      itemCount: Integer,
      /** `COMPLETE` when finished. */
      state: z.string(),
    }),
  ),
  away: z.array(
    z.object({
      membershipId: Uuid,
      name: z.string(),
      from: IsoDate,
      to: IsoDate,
      /** Away now. */
      current: z.boolean(),
    }),
  ),
  activity: z.array(
    z.object({
      who: z.string().nullable(),
      action: z.string(),
      reference: z.string().nullable(),
      at: IsoTimestamp,
    }),
  ),
});
export type TeamOverview = z.input<typeof TeamOverview>;
