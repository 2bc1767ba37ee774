import { newestFirst } from "./messages.js";
import type { AttachmentRecord, MessageRecord, ReferenceRecord, ThreadRecord, TodoRecord, World } from "./records.js";

// Lookups over the world's lists, which stand in for the service's indexes so that a read costs
// what the rows it answers cost, not what the whole mail costs. Records join a list at its ends
// and leave it only by the list being replaced, and the fields looked up by never change on a
// record: the same list at the same length still has the lookup last worked out for it.

type Built<T, L> = WeakMap<readonly T[], { length: number; lookup: L }>;

function cached<T, L>(build: (list: readonly T[]) => L): (list: readonly T[]) => L {
  const built: Built<T, L> = new WeakMap();
  return (list) => {
    const known = built.get(list);
    if (known?.length === list.length) return known.lookup;
    const lookup = build(list);
    built.set(list, { length: list.length, lookup });
    return lookup;
  };
}

// A record is in the group of each of its keys, once.
function groupedByEach<T>(keys: (record: T) => Iterable<string>): (list: readonly T[]) => ReadonlyMap<string, readonly T[]> {
  return cached((list) => {
    const groups = new Map<string, T[]>();
    for (const record of list) {
      for (const name of new Set(keys(record))) {
        const group = groups.get(name);
        if (group) group.push(record);
        else groups.set(name, [record]);
      }
    }
    return groups;
  });
}

function groupedBy<T>(key: (record: T) => string | null): (list: readonly T[]) => ReadonlyMap<string, readonly T[]> {
  return groupedByEach((record: T) => {
    const name = key(record);
    return name === null ? [] : [name];
  });
}

/** The messages by id. */
export const messagesById = cached((messages: readonly MessageRecord[]): ReadonlyMap<string, MessageRecord> => new Map(messages.map((m) => [m.id, m])));

/** The messages newest first. */
export const newestMessagesFirst = cached((messages: readonly MessageRecord[]): readonly MessageRecord[] => [...messages].sort(newestFirst));

/** The sent moment of each mailbox's newest message. */
export const newestSentByMailbox = cached((messages: readonly MessageRecord[]): ReadonlyMap<string, string> => {
  const newest = new Map<string, string>();
  for (const m of messages) if (m.sentAt > (newest.get(m.mailboxId) ?? "")) newest.set(m.mailboxId, m.sentAt);
  return newest;
});

export const threadsById = groupedBy((thread: ThreadRecord) => thread.id);

/** The messages from or to each address, in the list's order. */
export const messagesByAddress = groupedByEach((message: MessageRecord) => [...(message.fromAddress ? [message.fromAddress] : []), ...message.toAddresses]);

/** The messages of each thread, in the list's order. */
export const messagesByThread = groupedBy((message: MessageRecord) => message.threadId);

export const referencesById = groupedBy((reference: ReferenceRecord) => reference.id);

export const attachmentsByMessage = groupedBy((attachment: AttachmentRecord) => attachment.messageId);

/** To-dos by the message they were made from. */
export const todosBySourceMessage = groupedBy((todo: TodoRecord) => todo.sourceEmailId);

export interface MailBytes {
  bodies: number;
  attachments: number;
}

/** What each mailbox's mail takes: its messages' bodies and attachments, in characters and bytes. */
export function mailBytesByMailbox(messages: readonly MessageRecord[], attachments: readonly AttachmentRecord[]): ReadonlyMap<string, MailBytes> {
  return bytesOverAttachments(messages)(attachments);
}

// By the messages first: the bodies' share holds while messages stay, the attachments' while they stay too.
const bytesOverAttachments = cached((messages: readonly MessageRecord[]) => {
  const mailboxOf = new Map(messages.map((m) => [m.id, m.mailboxId]));
  return cached((attachments: readonly AttachmentRecord[]): ReadonlyMap<string, MailBytes> => {
    const bytes = new Map<string, MailBytes>();
    const of = (mailboxId: string) => {
      let entry = bytes.get(mailboxId);
      if (!entry) bytes.set(mailboxId, (entry = { bodies: 0, attachments: 0 }));
      return entry;
    };
    for (const m of messages) of(m.mailboxId).bodies += (m.bodyText?.length ?? 0) + (m.bodyHtml?.length ?? 0);
    for (const a of attachments) {
      const mailboxId = mailboxOf.get(a.messageId);
      if (mailboxId !== undefined) of(mailboxId).attachments += a.bytes.length;
    }
    return bytes;
  });
});

export interface FolderCounts {
  unreadCount: number;
  totalCount: number;
}

const counted = new WeakMap<readonly MessageRecord[], { stamp: string; counts: ReadonlyMap<string, FolderCounts> }>();

/**
 * Each folder's messages and unread ones. Moves and read marks change messages in place, and each
 * such write moves its workspace's digest on, as the clients are to notice it: the counts hold
 * while the list, its length and every digest revision stand.
 */
export function folderCounts(world: Pick<World, "messages" | "digestRevision">): ReadonlyMap<string, FolderCounts> {
  const stamp = `${world.messages.length} ${JSON.stringify(world.digestRevision)}`;
  const known = counted.get(world.messages);
  if (known?.stamp === stamp) return known.counts;
  const counts = new Map<string, FolderCounts>();
  for (const message of world.messages) {
    let count = counts.get(message.folderId);
    if (!count) counts.set(message.folderId, (count = { unreadCount: 0, totalCount: 0 }));
    count.totalCount += 1;
    if (!message.isRead) count.unreadCount += 1;
  }
  counted.set(world.messages, { stamp, counts });
  return counts;
}

/** Works out every lookup of a freshly seeded world, so that its first requests find them ready. */
export function buildLookups(world: World): void {
  messagesById(world.messages);
  newestMessagesFirst(world.messages);
  newestSentByMailbox(world.messages);
  threadsById(world.threads);
  messagesByThread(world.messages);
  messagesByAddress(world.messages);
  referencesById(world.references);
  attachmentsByMessage(world.attachments);
  todosBySourceMessage(world.todos);
  mailBytesByMailbox(world.messages, world.attachments);
  folderCounts(world);
}
