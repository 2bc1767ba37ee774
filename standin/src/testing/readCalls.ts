import { isRead } from "@zarim/frontend/api/operation";
import { operationTable } from "@zarim/frontend/api/operations";
import type { ZodType } from "zod";

// Every read of the client's operation table as a screen sends it to the seeded stand-in: the
// queries it asks with, and the body of the reads that go as POST.

export type ReadName = keyof typeof operationTable;

export interface ReadCall {
  operation: ReadName;
  method: string;
  /** The path with its {param} placeholders still in it. */
  path: string;
  query: string;
  /** The body of a read sent as POST, from the seeded identifiers. */
  body?: (id: (name: string) => string) => unknown;
  answer: ZodType | undefined;
}

const day = 86_400_000;
const week = `from=${encodeURIComponent(new Date(Date.now() - 7 * day).toISOString())}&to=${encodeURIComponent(new Date(Date.now() + 30 * day).toISOString())}`;

/** The queries the screens send with a read, where it needs one or they send one; one call each. */
const queries: Partial<Record<ReadName, string[]>> = {
  mailBootstrap: ["limit=60"],
  messages: ["limit=200"],
  suggestions: ["limit=200"],
  usernameAvailable: ["localName=new.person"],
  oauthStatus: ["state=unknown"],
  files: ["", "search=pdf"],
  searchFiles: ["q=pdf&limit=12"],
  templates: ["archived=true"],
  myRequests: ["", "box=sent"],
  calendar: [week],
  activityMetrics: ["range=month"],
  managementRecords: ["object=customer"],
  managementSearch: ["q=a"],
  auditTrail: ["limit=100"],
  areas: ["load=true"],
  structureUnits: ["archived=true"],
  payments: ["box=all&filter=all"],
  paymentBatchCandidates: ["direction=OUT"],
  approvals: ["state=ALL"],
  suggestPeople: ["q=an"],
};

/** The bodies of reads sent as POST. */
const bodies: Partial<Record<ReadName, (id: (name: string) => string) => unknown>> = {
  testMailbox: () => ({
    imapHost: "imap.example.com",
    imapPort: 993,
    imapSecure: true,
    smtpHost: "smtp.example.com",
    smtpPort: 465,
    smtpSecure: true,
    username: "ops@example.com",
    password: "secret",
  }),
  testRule: () => ({ days: 30 }),
  proposeBlueprint: () => ({ description: "We organise group tours and book hotels for them" }),
  financeExtract: (id) => ({ fileId: id("fileId") }),
};

/** Each read row once per query a screen sends with it. */
export const readCalls: ReadCall[] = Object.entries(operationTable).flatMap(([name, row]) => {
  if (!isRead(row)) return [];
  const operation = name as ReadName;
  return (queries[operation] ?? [""]).map((query) => ({
    operation,
    method: row.method,
    path: row.path,
    query,
    ...(operation in bodies ? { body: bodies[operation] } : {}),
    answer: row.answer,
  }));
});

/** The call's address, its placeholders filled by `id`. */
export function readAddress(call: ReadCall, id: (name: string) => string): string {
  const path = call.path.replace(/\{(\w+)\}/g, (_whole, name: string) => encodeURIComponent(id(name)));
  return call.query ? `${path}?${call.query}` : path;
}
