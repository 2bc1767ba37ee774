import type { StandinState } from "../state/store.js";

// The seeded workspace with its displayed texts at their longest: each list's texts take, in
// turn, one unbroken word, spaced words, Hebrew words, letters with combining marks and Arabic words,
// and the amounts and counts their largest, so a walk sees every way a long text can break a row.

/** The ways a long text is made, one after another through a list. */
export const textKinds = ["unbroken", "spaced", "rtl", "combining", "arabic"] as const;
export type TextKind = (typeof textKinds)[number];

const pieces: Record<TextKind, string> = {
  unbroken: "Customsclearanceandbondedwarehouseoperations",
  spaced: "Customs clearance and bonded warehouse operations, Gothenburg ",
  rtl: "שירותי מכס ואחסנה בערובה גטבורג ",
  combining: "Z̤ä̈l̃ő c̈ůs̈t̃o̊m̈s̈ ",
  arabic: "خدمات التخليص الجمركي والمستودعات المرخصة، غوتنبرغ ",
};

/** A text of `kind`, `length` characters long (a right-to-left one still starts with its own letters). */
export function longText(kind: TextKind, length: number): string {
  const piece = pieces[kind];
  return piece.repeat(Math.ceil(length / piece.length)).slice(0, length).trimEnd().padEnd(length, "x");
}

const kindAt = (index: number): TextKind => textKinds[index % textKinds.length] ?? "spaced";

/** Gives each item of `items` its long text in `field`, the kinds taking turns. */
function fill<T>(items: readonly T[], field: { [K in keyof T]: T[K] extends string | null ? K : never }[keyof T], length: number): void {
  items.forEach((item, index) => {
    (item as Record<typeof field, string>)[field] = longText(kindAt(index), length);
  });
}

/** File names 155 characters long that keep their extension, so each keeps its type's badge. */
function keepExtension(files: readonly { filename: string }[]): void {
  files.forEach((file, index) => {
    const dot = file.filename.lastIndexOf(".");
    const extension = dot > 0 ? file.filename.slice(dot) : "";
    file.filename = longText(kindAt(index), 155 - extension.length) + extension;
  });
}

/** The largest amount the screens are asked to show, in minor units. */
export const largestAmountMinor = 99_999_999_999;

/**
 * Rewrites the texts of the organisation whose logins start with `usernamePrefix` in `state` to
 * their longest. The lengths are the limits the contract puts on what a user types; a file name is
 * as long as a system lets one be.
 */
export function fillTextsToLimits(state: StandinState, usernamePrefix: string): void {
  const world = state.world;
  const organization = world.organizations.find((org) => org.usernamePrefix === usernamePrefix);
  const books = organization && world.books[organization.id];
  if (!organization || !books) throw new Error(`no organisation of the logins ${usernamePrefix}-`);
  const organizationId = organization.id;
  organization.name = longText("spaced", 120);
  fill(books.departments, "name", 120);
  fill(books.locations, "name", 120);
  fill(books.locations, "city", 120);
  fill(books.entities, "name", 120);
  fill(books.records, "title", 200);
  fill(books.payments, "title", 200);
  fill(books.payments, "counterpartyName", 200);
  for (const payment of books.payments.slice(0, 4)) payment.amountMinor = largestAmountMinor;
  fill(books.rules, "name", 160);
  fill(books.signatures, "name", 120);
  fill(books.supportSessions, "reason", 400);
  fill(books.catalogue, "name", 200);
  fill(books.areas, "name", 120);
  fill(books.businessRoles, "name", 80);
  keepExtension(world.files.filter((file) => file.organizationId === organizationId && file.purpose === "DOCUMENT"));
  const mailboxes = world.mailboxes.filter((mailbox) => mailbox.organizationId === organizationId);
  fill(mailboxes, "displayName", 120);
  // A mailbox past its quota.
  const full = mailboxes[0];
  if (full) full.sync = { ...full.sync, quotaLimitBytes: 10_000_000_000, quotaUsedBytes: 12_000_000_000 };
  const mailboxIds = new Set(mailboxes.map((mailbox) => mailbox.id));
  const messages = world.messages.filter((message) => mailboxIds.has(message.mailboxId));
  fill(messages, "subject", 300);
  fill(messages, "fromName", 120);
  fill(
    world.references.filter((reference) => reference.organizationId === organizationId),
    "title",
    140,
  );
  fill(
    world.todos.filter((todo) => todo.organizationId === organizationId),
    "title",
    200,
  );
  const messageIds = new Set(messages.map((message) => message.id));
  keepExtension(world.attachments.filter((attachment) => messageIds.has(attachment.messageId)));
}
