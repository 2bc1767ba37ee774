import { conversations, counterparties, ports } from "./demoText.js";
import { newThread, storedMessage } from "./messages.js";
import type { Random } from "./random.js";
import type { AccessLevel, AttachmentRecord, FolderRecord, Membership, ReferenceRecord, TodoRecord, World } from "./records.js";
import { daysAgoLabel, fillTemplate, formatAmount, newAttachment, newMailbox } from "./seed.js";

// The large demo: the same organisation with a realistic workload, for trying the client at
// scale and for the benchmarks. Made from the seed's own wording by the seeded generator, so it
// is the same every run, and in a few seconds; it is never stored.

export const largeDemo = { messages: 20_000, references: 2_000, todos: 5_000 } as const;

type People = Record<"mira" | "tomas" | "priya" | "jonas" | "elena", Membership>;

const extraMailboxes = [
  { local: "bookings", name: "Bookings", id: "2b3c4d5e-0011-4b6c-9d7e-8f9a0b1c2d3e" },
  { local: "claims", name: "Claims", id: "2b3c4d5e-0012-4b6c-9d7e-8f9a0b1c2d3e" },
  { local: "customs", name: "Customs desk", id: "2b3c4d5e-0013-4b6c-9d7e-8f9a0b1c2d3e" },
] as const;

/** A few large files, shared by the messages that carry them so that memory stays small. */
function largeFiles(): { filename: string; mimeType: string; bytes: Buffer }[] {
  return [
    { filename: "container-survey-photos.zip", mimeType: "application/zip", bytes: Buffer.alloc(12 * 1024 * 1024, 0x5a) },
    { filename: "customs-dossier-scanned.pdf", mimeType: "application/pdf", bytes: Buffer.concat([Buffer.from("%PDF-1.4\n"), Buffer.alloc(6 * 1024 * 1024, 0x20), Buffer.from("\n%%EOF\n")]) },
    { filename: "terminal-cctv-still.jpg", mimeType: "image/jpeg", bytes: Buffer.alloc(3 * 1024 * 1024, 0xff) },
  ];
}

export function seedLargeWorkload(world: World, rng: Random, now: number, people: People, folderSet: (mailboxId: string) => Record<FolderRecord["specialUse"], FolderRecord>): void {
  const organizationId = people.mira.organizationId;
  const domain = world.mailboxes.find((mb) => mb.organizationId === organizationId)?.address.split("@")[1] ?? "lindqvisthale.example";
  const levels: [Membership, AccessLevel][] = [[people.mira, "MANAGE"], [people.tomas, "MANAGE"], [people.priya, "FULL"], [people.elena, "FULL"], [people.jonas, "READ"]];
  for (const extra of extraMailboxes) {
    const mailbox = newMailbox(organizationId, extra.id, `${extra.local}@${domain}`, extra.name, "SHARED", "IMAP", Object.fromEntries(levels.map(([m, level]) => [m.id, level])));
    mailbox.sync = { ...mailbox.sync, lastSuccessAt: new Date(now - 600_000).toISOString(), initialIndexCompletedAt: new Date(now - 200 * 86_400_000).toISOString() };
    world.mailboxes.push(mailbox);
  }
  const shared = world.mailboxes.filter((mb) => mb.organizationId === organizationId && mb.kind === "SHARED");
  const files = largeFiles();
  const members = Object.values(people);
  const companies = world.books[organizationId]?.companies ?? [];
  const threads: { threadId: string; first: string; mailboxId: string; subject: string; company: string }[] = [];
  let made = world.messages.length;
  let sequence = 30_000;

  while (made < largeDemo.messages) {
    const template = rng.pick(conversations);
    const party = rng.pick(counterparties.filter((c) => template.roles.includes(c.role)));
    const mailbox = rng.pick(shared);
    const folders = folderSet(mailbox.id);
    const [port, dest] = rng.pick(ports);
    const ref = `LHF-${sequence++}`;
    const me = rng.pick(members);
    const meName = world.users.find((u) => u.id === me.userId)?.displayName ?? "Operations";
    const fill = (text: string) => fillTemplate(text, { party, ref, port, dest, amount: formatAmount(rng.int(180, 14_800) * 10), day: daysAgoLabel(now, rng.int(1, 30)), me: meName });
    // Most threads are short; one in forty runs long, as claims and disputes do.
    const length = Math.min(largeDemo.messages - made, rng.chance(0.025) ? rng.int(25, 60) : rng.int(1, 6));
    const threadId = rng.uuid();
    world.threads.push(newThread(threadId, rng.chance(0.15) ? (rng.pick(members).id) : null));
    const subject = fill(template.subject);
    const partyAddress = `${party.contact.split(" ")[0]?.toLowerCase() ?? "info"}@${party.domain}`;
    let at = now - rng.int(60, 365 * 24 * 60) * 60_000;
    let first = "";
    for (let index = 0; index < length; index++) {
      const turn = template.turns[index % template.turns.length] ?? template.turns[0];
      const outbound = turn?.outbound ?? false;
      const id = rng.uuid();
      first ||= id;
      world.messages.push(
        storedMessage({
          id, mailboxId: mailbox.id, folderId: (outbound ? folders.SENT : rng.chance(0.3) ? folders.ARCHIVE : folders.INBOX).id, threadId,
          fromAddress: outbound ? mailbox.address : partyAddress, fromName: outbound ? meName : party.contact, toAddresses: [outbound ? partyAddress : mailbox.address],
          ccAddresses: [], bccAddresses: [], replyTo: null, messageId: `<${ref.toLowerCase()}.${index}@${outbound ? domain : party.domain}>`, subject: index === 0 ? subject : `Re: ${subject}`,
          bodyText: fill(turn?.text ?? ""), bodyHtml: null, sentAt: new Date(at).toISOString(), isRead: outbound || now - at > 2 * 86_400_000 || rng.chance(0.4),
          isStarred: rng.chance(0.03), isOutbound: outbound, referenceId: null, tags: [], remoteContentBlocked: false, trackersBlocked: 0, bodyPending: false, analysisState: "ANALYZED",
        }),
      );
      if (index === 0 && template.attachment) world.attachments.push(newAttachment(rng.uuid(), id, fill(template.attachment.filename), template.attachment.mimeType, subject));
      if (rng.chance(0.004)) {
        const file = rng.pick(files);
        world.attachments.push({ id: rng.uuid(), messageId: id, filename: file.filename, mimeType: file.mimeType, isInline: false, bytes: file.bytes } satisfies AttachmentRecord);
      }
      at = Math.min(at + rng.int(20, 60 * 30) * 60_000, now - rng.int(1, 50) * 60_000);
    }
    threads.push({ threadId, first, mailboxId: mailbox.id, subject, company: party.company });
    made += length;
  }

  // References, to two thousand in all: one per thread of the first threads, in every state.
  const referenceCount = largeDemo.references - world.references.filter((r) => r.organizationId === organizationId).length;
  const references: ReferenceRecord[] = threads.slice(0, referenceCount).map((thread, index) => {
    const roll = rng.next();
    const reference: ReferenceRecord = {
      id: rng.uuid(), organizationId, title: `${thread.company} — ${thread.subject.slice(0, 80)}`, code: `LHF-${30_000 + index}`,
      state: roll < 0.7 ? "ACTIVE" : roll < 0.85 ? "CLOSED" : roll < 0.95 ? "PROPOSED" : "ARCHIVED",
      externalIds: [{ id: rng.uuid(), label: "booking", value: `LHF-${30_000 + index}` }], primaryMailboxId: thread.mailboxId, ownerMembershipId: rng.pick(members).id,
      createdByKind: rng.chance(0.6) ? "PLATFORM" : "USER", confidence: rng.chance(0.6) ? Math.round((0.6 + rng.next() * 0.39) * 100) / 100 : null,
      waitingOn: rng.chance(0.15) ? "CLIENT" : null, waitingNote: null, dueOn: rng.chance(0.4) ? new Date(now + rng.int(-20, 60) * 86_400_000).toISOString().slice(0, 10) : null,
      primaryCompanyId: companies.find((c) => c.name === thread.company)?.id ?? null, summary: null, createdAt: new Date(now - rng.int(1, 365) * 86_400_000).toISOString(),
    };
    return reference;
  });
  world.references.push(...references);
  const referenceOfThread = new Map(threads.slice(0, referenceCount).map((t, index) => [t.threadId, references[index]?.id ?? null]));
  for (const message of world.messages) {
    const referenceId = referenceOfThread.get(message.threadId);
    if (referenceId) message.referenceId = referenceId;
  }

  // To-dos across the team, most tied to a reference, in every bucket.
  const statuses: TodoRecord["status"][] = ["TODO", "TODO", "TODO", "IN_PROGRESS", "WAITING", "DONE", "DONE", "CANCELLED"];
  for (let i = world.todos.filter((t) => t.organizationId === organizationId).length; i < largeDemo.todos; i++) {
    const at = rng.chance(0.8) ? rng.int(0, references.length - 1) : -1;
    const reference = references[at];
    const status = rng.pick(statuses);
    const thread = reference ? threads[at] : undefined;
    world.todos.push({
      id: rng.uuid(), organizationId, title: `${rng.pick(["Confirm", "Chase", "Send", "Check", "Book", "Pay", "File", "Call about"])} ${rng.pick(["the cut-off", "the VGM", "the POD", "the T1", "the invoice", "the claim form", "the delivery slot", "the rates"])} for ${reference?.code ?? "the customer"}`,
      detail: null, status, referenceId: reference?.id ?? null, mailboxId: thread?.mailboxId ?? null, sourceEmailId: thread?.first ?? null, assigneeMembershipId: rng.pick(members).id,
      createdByKind: rng.chance(0.5) ? "PLATFORM" : "USER", dueAt: rng.chance(0.8) ? new Date(now + rng.int(-15 * 24, 30 * 24) * 3_600_000).toISOString() : null, followUpAt: null,
      snoozedUntil: null, waitingOn: status === "WAITING" ? "CLIENT" : null, waitingContactId: null, waitingNote: null,
      completedAt: status === "DONE" ? new Date(now - rng.int(1, 40) * 86_400_000).toISOString() : null, cancelledAt: status === "CANCELLED" ? new Date(now - rng.int(1, 40) * 86_400_000).toISOString() : null,
      createdAt: new Date(now - rng.int(1, 120) * 86_400_000).toISOString(),
    });
  }
}
