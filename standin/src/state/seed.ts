import { conversations, counterparties, htmlFooter, ports, type Counterparty } from "./demoText.js";
import { newestFirst, newThread, storedMessage } from "./messages.js";
import { seedLargeWorkload } from "./seedLarge.js";
import { hashPassword } from "./passwords.js";
import { seedBooks } from "./seedBooks.js";
import { seedConfiguration } from "./seedConfiguration.js";
import { seedStorage } from "./seedStorage.js";
import { seededRandom, type Random } from "./random.js";
import type {
  AccessLevel,
  AttachmentRecord,
  FolderRecord,
  MailboxRecord,
  Membership,
  MessageRecord,
  Organization,
  Role,
  UserAccount,
  World,
} from "./records.js";

// The demo organisation: a small freight forwarder with an owner, an administrator and members,
// three mailboxes in different sync states and a few hundred messages; and a second, small
// workspace that one of its people also belongs to, so that scoping can be seen.

export const demoIds = {
  organization: "6f1c2a4e-8b3d-4c51-9a7e-0d2f4b6c8a10",
  otherOrganization: "0b9e7d5c-3a1f-4e2d-8c6b-5a4f3e2d1c0b",
  users: {
    mira: "1a2b3c4d-0001-4a5b-8c6d-7e8f9a0b1c2d",
    tomas: "1a2b3c4d-0002-4a5b-8c6d-7e8f9a0b1c2d",
    priya: "1a2b3c4d-0003-4a5b-8c6d-7e8f9a0b1c2d",
    jonas: "1a2b3c4d-0004-4a5b-8c6d-7e8f9a0b1c2d",
    elena: "1a2b3c4d-0005-4a5b-8c6d-7e8f9a0b1c2d",
  },
  mailboxes: {
    ops: "2b3c4d5e-0001-4b6c-9d7e-8f9a0b1c2d3e",
    accounts: "2b3c4d5e-0002-4b6c-9d7e-8f9a0b1c2d3e",
    personal: "2b3c4d5e-0003-4b6c-9d7e-8f9a0b1c2d3e",
    family: "2b3c4d5e-0004-4b6c-9d7e-8f9a0b1c2d3e",
  },
} as const;

export interface SeedOptions {
  /** The password of every demo login. */
  password: string;
  /** The domain under which the auth service knows sign-in names as e-mail addresses. */
  signInEmailDomain: string;
  /** The moment the seed is laid out around (messages lie in the weeks before it). */
  now: number;
  /** The large demo's workload on top of the demo organisation. */
  large?: boolean;
}

type PersonKey = keyof typeof demoIds.users;

const people: { key: PersonKey; local: string; name: string; title: string }[] = [
  { key: "mira", local: "mira", name: "Mira Lindqvist", title: "Managing director" },
  { key: "tomas", local: "tomas", name: "Tomas Hale", title: "Operations manager" },
  { key: "priya", local: "priya", name: "Priya Nair", title: "Freight coordinator" },
  { key: "jonas", local: "jonas", name: "Jonas Berg", title: "Accounts" },
  { key: "elena", local: "elena", name: "Elena Rossi", title: "Customer service" },
];

const roles: Record<PersonKey, Role> = { mira: "OWNER", tomas: "ADMIN", priya: "MEMBER", jonas: "MEMBER", elena: "MEMBER" };

const mainDomain = "lindqvisthale.example";

export function demoSignIn(options: Pick<SeedOptions, "password">): { username: string; password: string } {
  return { username: "lhf-mira", password: options.password };
}

// Hashing is slow on purpose; a reset to the seed reuses the hashes of the same password.
const hashes = new Map<string, string>();
function cachedHash(password: string): string {
  let hash = hashes.get(password);
  if (!hash) {
    hash = hashPassword(password);
    hashes.set(password, hash);
  }
  return hash;
}

export function seedWorld(options: SeedOptions): World {
  const rng = seededRandom(20240611);
  const iso = (ms: number) => new Date(ms).toISOString();
  const daysAgo = (days: number) => iso(options.now - days * 86_400_000);
  const world: World = {
    books: {},
    organizations: [],
    users: [],
    memberships: [],
    mailboxes: [],
    folders: [],
    messages: [],
    threads: [],
    attachments: [],
    outbox: [],
    todos: [],
    references: [],
    suggestions: [],
    contacts: [],
    invitations: [],
    files: [],
    connectorKeys: [],
    digestRevision: {},
  };

  const org: Organization = {
    id: demoIds.organization,
    name: "Lindqvist & Hale Freight",
    slug: "lindqvist-hale",
    usernamePrefix: "lhf",
    status: "ACTIVE",
    businessType: "logistics",
    modules: ["organization", "people", "crm", "operations", "finance", "documents", "approvals", "settings", "management"],
    brandLogoUrl: null,
    locale: "en-GB",
    timeZone: "Europe/Stockholm",
  };
  const other: Organization = {
    id: demoIds.otherOrganization,
    name: "Hale Family Office",
    slug: "hale-family-office",
    usernamePrefix: "hfo",
    status: "ACTIVE",
    businessType: null,
    modules: ["organization", "documents", "settings"],
    brandLogoUrl: null,
    locale: "en-GB",
    timeZone: "Europe/London",
  };
  world.organizations.push(org, other);

  const hash = cachedHash(options.password);
  const membershipOf = {} as Record<PersonKey, Membership>;
  for (const person of people) {
    const username = `${org.usernamePrefix}-${person.local}`;
    const user: UserAccount = {
      id: demoIds.users[person.key],
      username,
      email: `${username}@${options.signInEmailDomain}`,
      displayName: person.name,
      passwordHash: hash,
      locale: "en-GB",
      timeZone: org.timeZone,
      // Sign-in asks for no second factor, so no demo account says it has one.
      hasMfa: false,
      mustChangePassword: person.key === "elena",
      createdAt: daysAgo(400),
    };
    world.users.push(user);
    const membership = newMembership(rng, org.id, user.id, roles[person.key], person.title);
    membershipOf[person.key] = membership;
    world.memberships.push(membership);
  }
  // Tomas also runs his family's small office workspace.
  const tomasAtHome = newMembership(rng, other.id, demoIds.users.tomas, "OWNER", null);
  world.memberships.push(tomasAtHome);

  const m = membershipOf;
  const levels = (entries: [Membership, AccessLevel][]) => Object.fromEntries(entries.map(([ms, level]) => [ms.id, level]));
  const ops = newMailbox(org.id, demoIds.mailboxes.ops, `ops@${mainDomain}`, "Operations", "SHARED", "IMAP",
    levels([[m.mira, "MANAGE"], [m.tomas, "MANAGE"], [m.priya, "FULL"], [m.jonas, "READ"], [m.elena, "FULL"]]));
  ops.sync = { ...ops.sync, lastSuccessAt: daysAgo(0.01), initialIndexCompletedAt: daysAgo(300), quotaUsedBytes: 3_400_000_000, quotaLimitBytes: 10_000_000_000 };
  ops.aiWindowDays = 90;
  const accounts = newMailbox(org.id, demoIds.mailboxes.accounts, `accounts@${mainDomain}`, "Accounts", "SHARED", "MICROSOFT",
    levels([[m.mira, "MANAGE"], [m.tomas, "MANAGE"], [m.jonas, "FULL"]]));
  accounts.sync = { ...accounts.sync, lastSuccessAt: daysAgo(0.02), backlogDepth: 1840 };
  accounts.aiWindowDays = 365;
  const personal = newMailbox(org.id, demoIds.mailboxes.personal, `mira@${mainDomain}`, "Mira Lindqvist", "PERSONAL", "GMAIL",
    levels([[m.mira, "MANAGE"]]));
  personal.state = "REAUTH_REQUIRED";
  personal.sync = { ...personal.sync, lastSuccessAt: daysAgo(3), errorClass: "AUTH_EXPIRED", errorDetail: "The provider asks the owner to sign in again.", initialIndexCompletedAt: daysAgo(200) };
  const family = newMailbox(other.id, demoIds.mailboxes.family, "office@halefamily.example", "Family office", "SHARED", "IMAP",
    levels([[tomasAtHome, "MANAGE"]]));
  family.sync = { ...family.sync, lastSuccessAt: daysAgo(0.1), initialIndexCompletedAt: daysAgo(90) };
  world.mailboxes.push(ops, accounts, personal, family);

  const folders = new Map<string, Record<FolderRecord["specialUse"], FolderRecord>>();
  const folderSet = (mailboxId: string) => {
    let set = folders.get(mailboxId);
    if (!set) {
      set = {} as Record<FolderRecord["specialUse"], FolderRecord>;
      for (const [specialUse, name] of [["INBOX", "Inbox"], ["SENT", "Sent"], ["DRAFTS", "Drafts"], ["ARCHIVE", "Archive"], ["SPAM", "Junk"], ["TRASH", "Deleted"]] as const) {
        const folder: FolderRecord = { id: rng.uuid(), mailboxId, name, path: name, specialUse };
        set[specialUse] = folder;
        world.folders.push(folder);
      }
      folders.set(mailboxId, set);
    }
    return set;
  };
  for (const mailbox of world.mailboxes) folderSet(mailbox.id);
  for (const name of ["Customs", "Claims"]) {
    world.folders.push({ id: rng.uuid(), mailboxId: ops.id, name, path: `Inbox/${name}`, specialUse: "CUSTOM" });
  }

  const me: Record<"ops" | "accounts", { name: string; address: string }> = {
    ops: { name: "Priya Nair", address: ops.address },
    accounts: { name: "Jonas Berg", address: accounts.address },
  };
  const mailboxOf = { ops, accounts };
  const conversationsMade: Conversation[] = [];
  let sequence = 24100;
  // A hundred and fifty conversations over the last sixty days.
  for (let i = 0; i < 150; i++) {
    const template = conversations[i % conversations.length];
    if (!template) continue;
    const party = rng.pick(counterparties.filter((c) => template.roles.includes(c.role)));
    const [port, dest] = rng.pick(ports);
    const ref = `LHF-${sequence++}`;
    const fill = (text: string) => fillTemplate(text, { party, ref, port, dest, amount: formatAmount(rng.int(...amountSteps(template.amounts)) * 10), day: daysAgoLabel(options.now, rng.int(1, 12)), me: me[template.mailbox].name });
    const mailbox = mailboxOf[template.mailbox];
    const mailboxFolders = folders.get(mailbox.id);
    if (!mailboxFolders) continue;
    const threadId = rng.uuid();
    world.threads.push(newThread(threadId, rng.chance(0.2) ? m.priya.id : null));
    let at = options.now - rng.int(60, 60 * 24 * 60) * 60_000;
    const subject = fill(template.subject);
    const made: Conversation = { threadId, ref, party, mailbox, subject, messages: [] };
    conversationsMade.push(made);
    template.turns.forEach((turn, index) => {
      const outbound = turn.outbound;
      const partyAddress = `${party.contact.split(" ")[0]?.toLowerCase() ?? "info"}@${party.domain}`;
      const text = fill(turn.text);
      const message = storedMessage({
        id: rng.uuid(),
        mailboxId: mailbox.id,
        folderId: (outbound ? mailboxFolders.SENT : i % 9 === 0 ? mailboxFolders.ARCHIVE : mailboxFolders.INBOX).id,
        threadId,
        fromAddress: outbound ? mailbox.address : partyAddress,
        fromName: outbound ? me[template.mailbox].name : party.contact,
        toAddresses: [outbound ? partyAddress : mailbox.address],
        ccAddresses: [],
        bccAddresses: [],
        replyTo: null,
        messageId: `<${ref.toLowerCase()}.${index}@${outbound ? mainDomain : party.domain}>`,
        subject: index === 0 ? subject : `Re: ${subject}`,
        bodyText: text,
        bodyHtml: template.html && !outbound ? htmlBody(text, party) : null,
        sentAt: new Date(at).toISOString(),
        isRead: outbound || options.now - at > 3 * 86_400_000 || rng.chance(0.5),
        isStarred: rng.chance(0.06),
        isOutbound: outbound,
        referenceId: null,
        tags: [],
        remoteContentBlocked: Boolean(template.html && !outbound),
        trackersBlocked: template.html && !outbound ? 1 : 0,
        bodyPending: false,
        analysisState: template.mailbox === "accounts" && rng.chance(0.4) ? "QUEUED" : "ANALYZED",
      });
      world.messages.push(message);
      made.messages.push(message);
      if (template.attachment && index === 0) {
        world.attachments.push(newAttachment(rng.uuid(), message.id, fill(template.attachment.filename), template.attachment.mimeType, text));
      }
      at += rng.int(20, 60 * 26) * 60_000;
      if (at > options.now) at = options.now - rng.int(1, 50) * 60_000;
    });
  }
  seedFamilyOffice(world, rng, options.now, family, folders.get(family.id)?.INBOX);
  seedInvitation(world, rng, options.now, ops, folders.get(ops.id)?.INBOX);
  seedWork(world, rng, options.now, conversationsMade, membershipOf);
  seedBooks(world, rng, options.now, membershipOf);
  seedAssistantTodos(world, rng, options.now);
  seedConfiguration(world, options.now, membershipOf.mira);
  seedStorage(world, options.now, org.id);
  if (options.large) seedLargeWorkload(world, rng, options.now, membershipOf, folderSet);
  world.messages.sort(newestFirst);
  for (const mailbox of world.mailboxes.filter((mb) => mb.organizationId === org.id && mb.id !== personal.id)) {
    const count = world.messages.filter((msg) => msg.mailboxId === mailbox.id).length;
    mailbox.sync.indexedCount = count;
    mailbox.sync.serverTotal = count + mailbox.sync.backlogDepth;
  }
  family.sync.indexedCount = world.messages.filter((msg) => msg.mailboxId === family.id).length;
  family.sync.serverTotal = family.sync.indexedCount;
  return world;
}

interface Conversation {
  threadId: string;
  ref: string;
  party: Counterparty;
  mailbox: MailboxRecord;
  subject: string;
  messages: MessageRecord[];
}

/** A to-do the assistant found in the mail, and one it believes is finished. */
function seedAssistantTodos(world: World, rng: Random, now: number): void {
  const found = world.todos.find((t) => t.title === "Review the monthly fuel card statement");
  if (found) found.createdByKind = "SYSTEM";
  const finished = world.todos.find((t) => t.title === "Chase the VGM declaration");
  const source = finished && world.messages.find((m) => m.id === finished.sourceEmailId);
  if (!finished || !source) return;
  world.suggestions.push({
    id: rng.uuid(), organizationId: finished.organizationId, kind: "TODO_COMPLETION", state: "PROPOSED", payload: { title: finished.title },
    confidence: 0.88, evidence: [{ kind: "email", id: source.id, label: source.subject, excerpt: "The VGM is filed with the carrier." }],
    sourceEmailId: source.id, mailboxId: source.mailboxId, referenceId: finished.referenceId, todoId: finished.id, snoozeUntil: null,
    createdAt: new Date(now - 3_600_000).toISOString(),
  });
}

function baseMessage(rng: Random, mailbox: MailboxRecord, folder: FolderRecord, at: number): Omit<MessageRecord, "snippet"> {
  const id = rng.uuid();
  return {
    id, mailboxId: mailbox.id, folderId: folder.id, threadId: rng.uuid(), fromAddress: null, fromName: null,
    toAddresses: [mailbox.address], ccAddresses: [], bccAddresses: [], replyTo: null, messageId: `<${id}@mail.example>`,
    subject: "", bodyText: null, bodyHtml: null, sentAt: new Date(at).toISOString(), isRead: true, isStarred: false,
    isOutbound: false, referenceId: null, tags: [], remoteContentBlocked: false, trackersBlocked: 0, bodyPending: false,
    analysisState: "ANALYZED",
  };
}

function seedFamilyOffice(world: World, rng: Random, now: number, mailbox: MailboxRecord, inbox: FolderRecord | undefined): void {
  if (!inbox) return;
  const senders = [
    ["Alder & Finch Solicitors", "clerk@alderfinch.example", "Deed of variation — draft for review"],
    ["Westmoor Estates", "lettings@westmoor.example", "Tenancy renewal, 14 Orchard Row"],
    ["Brightside Accountants", "tax@brightside.example", "Self-assessment reminder"],
    ["St Aldric's School", "bursar@staldrics.example", "Autumn term fees"],
  ] as const;
  for (let i = 0; i < 18; i++) {
    const [name, address, subject] = senders[i % senders.length] ?? senders[0];
    const message = baseMessage(rng, mailbox, inbox, now - rng.int(2, 80 * 24) * 3_600_000);
    world.threads.push(newThread(message.threadId));
    world.messages.push(storedMessage({
      ...message,
      fromName: name,
      fromAddress: address,
      subject: i < senders.length ? subject : `${subject} (${Math.floor(i / senders.length) + 1})`,
      bodyText: `Dear Mr Hale,\n\nPlease see the details regarding ${subject.toLowerCase()}.\n\nYours sincerely,\n${name}`,
      isRead: i > 3,
    }));
  }
}

function seedInvitation(world: World, rng: Random, now: number, mailbox: MailboxRecord, inbox: FolderRecord | undefined): void {
  if (!inbox) return;
  const message = baseMessage(rng, mailbox, inbox, now - 5 * 3_600_000);
  const startsAt = new Date(now + 6 * 86_400_000);
  startsAt.setUTCHours(9, 0, 0, 0);
  world.threads.push(newThread(message.threadId));
  world.messages.push(storedMessage({
    ...message,
    fromName: "Andrius Petrauskas",
    fromAddress: "andrius@balticreefer.example",
    subject: "Invitation: Quarterly carrier review",
    bodyText: "Hello team,\n\nI would like to invite you to our quarterly review of reefer capacity and rates for the coming season.\n\nBest,\nAndrius",
    isRead: false,
  }));
  const uid = `${rng.uuid()}@balticreefer.example`;
  const ends = new Date(startsAt.getTime() + 3_600_000);
  const stamp = (d: Date) => d.toISOString().replace(/[-:]/g, "").replace(/\.\d{3}/, "");
  const ics = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Baltic Reefer Line//Calendar//EN", "METHOD:REQUEST", "BEGIN:VEVENT", `UID:${uid}`, "SEQUENCE:0",
    `DTSTART:${stamp(startsAt)}`, `DTEND:${stamp(ends)}`, "SUMMARY:Quarterly carrier review", "LOCATION:Video call",
    "ORGANIZER;CN=Andrius Petrauskas:mailto:andrius@balticreefer.example", `ATTENDEE;CN=Operations;RSVP=TRUE:mailto:${mailbox.address}`, "END:VEVENT", "END:VCALENDAR", ""].join("\r\n");
  world.attachments.push({ id: rng.uuid(), messageId: message.id, filename: "invite.ics", mimeType: "text/calendar", isInline: false, bytes: Buffer.from(ics) });
  world.invitations.push({
    id: rng.uuid(), emailId: message.id, mailboxId: mailbox.id, uid, sequence: 0, method: "REQUEST", summary: "Quarterly carrier review",
    description: "Review of reefer capacity and rates for the coming season.", location: "Video call",
    organizerEmail: "andrius@balticreefer.example", organizerName: "Andrius Petrauskas", attendeeEmail: mailbox.address,
    startsAt: startsAt.toISOString(), endsAt: ends.toISOString(), allDay: false, recurrence: null, timezone: "Europe/Vilnius",
    status: "CONFIRMED", attendees: [
      { email: "andrius@balticreefer.example", name: "Andrius Petrauskas", status: "ACCEPTED", role: "CHAIR" },
      { email: mailbox.address, name: "Operations", status: "NEEDS-ACTION", role: "REQ-PARTICIPANT" },
    ], rsvp: null, rsvpAt: null, canRespond: true,
  });
}

function seedWork(world: World, rng: Random, now: number, made: Conversation[], members: Record<PersonKey, Membership>): void {
  const iso = (ms: number) => new Date(ms).toISOString();
  const orgId = demoIds.organization;
  const tag = { urgent: { id: rng.uuid(), name: "Urgent", color: "danger" }, customs: { id: rng.uuid(), name: "Customs", color: "info" } };

  // References: the longer conversations each become a unit of work.
  const longOnes = made.filter((c) => c.messages.length >= 2).slice(0, 12);
  longOnes.forEach((conversation, index) => {
    const id = rng.uuid();
    world.references.push({
      id, organizationId: orgId, title: `${conversation.party.company} — ${conversation.ref}`, code: conversation.ref,
      state: index === 11 ? "CLOSED" : index === 10 ? "PROPOSED" : "ACTIVE",
      externalIds: [{ id: rng.uuid(), label: "booking", value: conversation.ref }],
      primaryMailboxId: conversation.mailbox.id, ownerMembershipId: index % 2 ? members.priya.id : members.tomas.id,
      createdByKind: index === 10 ? "PLATFORM" : "USER", confidence: index === 10 ? 0.82 : null,
      waitingOn: index % 4 === 1 ? "CLIENT" : null, waitingNote: index % 4 === 1 ? "Waiting for the commercial invoice" : null,
      dueOn: index % 3 === 0 ? iso(now + (index - 4) * 86_400_000).slice(0, 10) : null,
      summary: `Shipment ${conversation.ref} for ${conversation.party.company}: booking, documents and delivery follow-up.`,
      createdAt: conversation.messages[0]?.sentAt ?? iso(now),
    });
    for (const message of conversation.messages) {
      message.referenceId = id;
      if (index % 5 === 0) message.tags = [tag.urgent];
      if (conversation.subject.includes("Customs")) message.tags = [tag.customs];
    }
    const thread = world.threads.find((t) => t.id === conversation.threadId);
    if (thread && index < 8) thread.assignedMembershipId ??= members.priya.id;
  });

  // To-dos in every bucket of my work.
  const day = 86_400_000;
  const todoPlan: [string, PersonKey, number | null, "TODO" | "IN_PROGRESS" | "WAITING" | "DONE"][] = [
    ["Send cut-off times to the customer", "mira", -2 * day, "TODO"],
    ["Chase the VGM declaration", "mira", -1 * day, "IN_PROGRESS"],
    ["Confirm free-time extension with the carrier", "mira", 2 * 3_600_000, "TODO"],
    ["Approve the insurer's claim form", "mira", 5 * 3_600_000, "TODO"],
    ["Wait for commercial invoice", "mira", 3 * day, "WAITING"],
    ["Review the monthly fuel card statement", "mira", 4 * day, "TODO"],
    ["Plan the quarterly carrier review agenda", "mira", null, "TODO"],
    ["Book collection for 6 pallets", "priya", -1 * day, "TODO"],
    ["Send POD to the customer", "priya", 3_600_000, "IN_PROGRESS"],
    ["Correct seal numbers on the T1", "priya", 2 * day, "TODO"],
    ["Pay Portside Terminals invoice", "jonas", 6 * day, "TODO"],
    ["Request the credit note for demurrage", "jonas", -3 * day, "WAITING"],
    ["File the signed CMR", "tomas", null, "TODO"],
    ["Renew the goods-in-transit policy", "tomas", 12 * day, "TODO"],
    ["Close out the damaged-pallet claim", "mira", -6 * day, "DONE"],
  ];
  // A deadline some days off falls due late that afternoon, one some hours off on the hour: not at
  // whatever minute the stand-in happened to start.
  const dueAt = (due: number) => {
    const at = new Date(now + due);
    if (due % day === 0) at.setUTCHours(16, 0, 0, 0);
    else at.setUTCMinutes(0, 0, 0);
    return at.toISOString();
  };
  todoPlan.forEach(([title, who, due, status], index) => {
    const reference = world.references[index % world.references.length];
    const source = reference ? world.messages.find((msg) => msg.referenceId === reference.id) : undefined;
    world.todos.push({
      id: rng.uuid(), organizationId: orgId, title, detail: index % 3 === 0 ? "From the latest message in the thread." : null, status,
      referenceId: index % 4 === 3 ? null : (reference?.id ?? null), mailboxId: source?.mailboxId ?? null,
      sourceEmailId: index % 4 === 3 ? null : (source?.id ?? null), assigneeMembershipId: members[who].id,
      createdByKind: index % 5 === 0 ? "PLATFORM" : "USER", dueAt: due === null ? null : dueAt(due), followUpAt: null,
      snoozedUntil: null, waitingOn: status === "WAITING" ? "CLIENT" : null, waitingContactId: null,
      waitingNote: status === "WAITING" ? "Asked on the phone" : null, completedAt: status === "DONE" ? iso(now - 2 * day) : null,
      cancelledAt: null, createdAt: iso(now - (index + 3) * day),
    });
  });

  // Suggestions with their evidence, from recent unread mail.
  const recent = [...world.messages].filter((msg) => !msg.isOutbound && msg.mailboxId !== demoIds.mailboxes.family).sort((a, b) => b.sentAt.localeCompare(a.sentAt)).slice(0, 8);
  // A message is proposed for work that already holds mail from the same company.
  const companyOf = (address: string | null) => address?.split("@")[1] ?? null;
  const workWith = (message: (typeof recent)[number]) =>
    world.references.find((r) => r.id !== message.referenceId && world.messages.some((m) => m.referenceId === r.id && !m.isOutbound && companyOf(m.fromAddress) === companyOf(message.fromAddress)));
  recent.forEach((message, index) => {
    const excerpt = (message.bodyText ?? "").split("\n").find((line) => line.length > 20) ?? message.subject;
    const reference = workWith(message);
    const kinds = [
      { kind: "TODO", payload: { title: `Reply to ${message.fromName ?? "sender"}`, dueAt: iso(now + day) } },
      { kind: "REFERENCE_LINK", payload: { referenceId: reference?.id, referenceTitle: reference?.title } },
      { kind: "TAG", payload: { tags: ["Urgent"] } },
      { kind: "DRAFT_REPLY", payload: { bodyText: `Hello,\n\nThank you for your message about "${message.subject}". We are looking into it and will come back to you today.\n\nKind regards` } },
    ] as const;
    // A link goes only to a message with such work: one without is tagged instead, and a reply
    // drafted for one with it becomes its link.
    const planned = kinds[index % kinds.length] ?? kinds[0];
    const choice = planned.kind === "REFERENCE_LINK" && !reference ? kinds[2] : planned.kind === "DRAFT_REPLY" && reference ? kinds[1] : planned;
    world.suggestions.push({
      id: rng.uuid(), organizationId: orgId, kind: choice.kind, state: "PROPOSED", payload: { ...choice.payload },
      confidence: Math.round((0.6 + rng.next() * 0.38) * 100) / 100,
      evidence: [{ kind: "email", id: message.id, label: message.subject, excerpt }],
      sourceEmailId: message.id, mailboxId: message.mailboxId, referenceId: choice.kind === "REFERENCE_LINK" ? (reference?.id ?? null) : null,
      todoId: null, snoozeUntil: null, createdAt: iso(Date.parse(message.sentAt) + 60_000),
    });
  });

  // The outbox: one message waiting for its time, one that failed.
  const ops = demoIds.mailboxes.ops;
  const waiting = { cc: [], bcc: [], bodyHtml: null, inReplyToEmailId: null, referenceId: null, attachments: [] };
  world.outbox.push(
    { ...waiting, id: rng.uuid(), mailboxId: ops, createdByMembershipId: members.priya.id, state: "SCHEDULED", subject: "Re: Proof of delivery", to: ["karin@nordviktimber.example"], bodyText: "Hi Karin,\n\nThe signed POD is attached.\n\nPriya", sendAfter: iso(now + 2 * 3_600_000), error: null },
    { ...waiting, id: rng.uuid(), mailboxId: ops, createdByMembershipId: members.mira.id, state: "FAILED", subject: "Rates for next season", to: ["graham@hollisoutdoor.example"], bodyText: "Dear Graham,\n\nPlease find our rates for next season below.\n\nMira", sendAfter: iso(now - 3_600_000), error: "The recipient's server refused the message: mailbox full." },
  );

  // Contacts: one per counterparty, and a few waiting for approval.
  counterparties.forEach((party, index) => {
    world.contacts.push({
      id: rng.uuid(), organizationId: orgId, displayName: party.contact, company: party.company,
      emails: [`${party.contact.split(" ")[0]?.toLowerCase()}@${party.domain}`],
      visibility: index === 3 ? "PRIVATE" : "COMPANY", approval: index === 5 || index === 8 ? "PENDING" : index === 10 ? "MERGED" : "APPROVED",
    });
  });
}

function newMembership(rng: Random, organizationId: string, userId: string, role: Role, title: string | null): Membership {
  return {
    id: rng.uuid(),
    organizationId,
    userId,
    role,
    status: "ACTIVE",
    title,
    modules: [],
    capabilities: [],
    absenceFrom: null,
    absenceTo: null,
    creditLimit: role === "OWNER" ? 5000 : 1500,
    creditsUsed: role === "OWNER" ? 1240 : 310,
    unreadNotifications: role === "OWNER" ? 3 : 1,
  };
}

export function newMailbox(organizationId: string, id: string, address: string, displayName: string, kind: MailboxRecord["kind"], provider: MailboxRecord["provider"], access: MailboxRecord["access"]): MailboxRecord {
  return {
    id,
    organizationId,
    address,
    displayName,
    kind,
    provider,
    state: "ACTIVE",
    aiWindowDays: null,
    access,
    sync: { lastSuccessAt: null, errorClass: "NONE", errorDetail: null, backlogDepth: 0, indexedCount: 0, initialIndexCompletedAt: null, quotaUsedBytes: null, quotaLimitBytes: null, serverTotal: 0 },
  };
}

export function newAttachment(id: string, messageId: string, filename: string, mimeType: string, text: string): AttachmentRecord {
  return { id, messageId, filename, mimeType, isInline: false, bytes: attachmentBytes(mimeType, text) };
}

// Small but real files of each kind, so previews open them.
function attachmentBytes(mimeType: string, text: string): Buffer {
  if (mimeType === "application/pdf") return minimalPdf(text.split("\n")[0] ?? "Document");
  if (mimeType === "text/csv") return Buffer.from("date,reference,amount\n2024-05-02,LHF-24101,1240.00\n2024-05-17,LHF-24133,860.50\n");
  // A 1 x 1 JPEG.
  return Buffer.from(
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/wAALCAABAAEBAREA/8QAFAABAAAAAAAAAAAAAAAAAAAACf/EABQQAQAAAAAAAAAAAAAAAAAAAAD/2gAIAQEAAD8AKp//2Q==",
    "base64",
  );
}

function minimalPdf(title: string): Buffer {
  const safe = title.replace(/[()\\]/g, "").replace(/[^\x20-\x7e]/g, "?").slice(0, 80);
  const stream = `BT /F1 14 Tf 72 720 Td (${safe}) Tj ET`;
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${stream.length} >>\nstream\n${stream}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  ];
  let body = "%PDF-1.4\n";
  const offsets: number[] = [];
  objects.forEach((object, index) => {
    offsets.push(body.length);
    body += `${index + 1} 0 obj\n${object}\nendobj\n`;
  });
  const xref = body.length;
  body += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n${offsets.map((o) => `${String(o).padStart(10, "0")} 00000 n \n`).join("")}`;
  body += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(body, "latin1");
}

function htmlBody(text: string, party: Counterparty): string {
  const escape = (s: string) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
  const paragraphs = text.split("\n\n").map((p) => `<p>${escape(p).replace(/\n/g, "<br>")}</p>`).join("");
  const footer = htmlFooter.replace("{company}", escape(party.company)).replace("{domain}", party.domain);
  return `<div style="font-family:Arial,sans-serif;font-size:14px">${paragraphs}${footer}</div>`;
}

/** A template's range of amounts in steps of ten euros. */
const amountSteps = ([low, high]: readonly [number, number] = [1_800, 148_000]): [number, number] => [low / 10, high / 10];

export function fillTemplate(text: string, values: { party: Counterparty; ref: string; port: string; dest: string; amount: string; day: string; me: string }): string {
  const first = values.party.contact.split(" ")[0] ?? values.party.contact;
  return text
    .replaceAll("{contact}", values.party.contact)
    .replaceAll("{first}", first)
    .replaceAll("{company}", values.party.company)
    .replaceAll("{ref}", values.ref)
    .replaceAll("{port}", values.port)
    .replaceAll("{dest}", values.dest)
    .replaceAll("{amount}", values.amount)
    .replaceAll("{day}", values.day)
    .replaceAll("{me}", values.me);
}

// Made once: a formatter per call would dominate the time of the large demo's seed.
const amountFormat = new Intl.NumberFormat("en-GB", { minimumFractionDigits: 2 });
const dayFormat = new Intl.DateTimeFormat("en-GB", { day: "numeric", month: "long" });

export function formatAmount(value: number): string {
  return amountFormat.format(value);
}

export function daysAgoLabel(now: number, days: number): string {
  return dayFormat.format(new Date(now - days * 86_400_000));
}
