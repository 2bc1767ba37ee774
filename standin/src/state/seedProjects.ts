import type { FieldKind, JsonMap as JsonMapSchema } from "@zarim/frontend/contract";
import type { z } from "zod";
import type { Books } from "./books.js";
import type { Membership } from "./records.js";
import { seededRandom } from "./random.js";

// The demo company's projects, each for a customer, and a customer entered twice under two
// spellings of its name for the duplicate scan to find. Its own generator keeps the rest of the
// seed's identifiers as they are.

type JsonMap = z.output<typeof JsonMapSchema>;

export function seedProjects(books: Books, now: number, owner: Membership, ownerName: string): void {
  const rng = seededRandom(0x7e0b);
  const day = 86_400_000;
  const iso = (ms: number) => new Date(ms).toISOString();
  const field = (key: string, label: string, kind: FieldKind, position: number, config: JsonMap = {}) => ({
    id: rng.uuid(), key, label, kind, config, required: false, uniqueValue: false, position, system: false,
  });
  const projectType = {
    id: rng.uuid(), key: "project", systemKey: "project", nameSingular: "Project", namePlural: "Projects", icon: "folder", colour: null, codePrefix: "PRJ",
    statuses: [{ key: "ACTIVE", label: "Active", colour: "green" }, { key: "ON_HOLD", label: "On hold", colour: "amber" }, { key: "CLOSED", label: "Closed", colour: "grey", terminal: true }],
    defaultStatus: "ACTIVE", enabled: true, position: books.objectTypes.length,
    fields: [
      field("client", "Client", "RELATION", 0, { targetKey: "customer", role: "client" }),
      field("budget", "Budget", "CURRENCY", 1),
      field("deadline", "Deadline", "DATE", 2),
      field("brief", "Brief", "LONG_TEXT", 3),
      field("roles", "Kind of work", "MULTI_SELECT", 4, { options: [{ key: "CLIENT", label: "Client work" }, { key: "INTERNAL", label: "Internal" }] }),
    ],
  };
  books.objectTypes.push(projectType);
  const customerType = books.objectTypes.find((t) => t.key === "customer");
  const customers = books.records.filter((r) => r.objectTypeId === customerType?.id);
  const projects: [string, string, string, string[]][] = [
    ["Reefer lane Gothenburg–Rotterdam", "48000", "ACTIVE", ["CLIENT"]],
    ["Warehouse move to Hisingen", "120000", "ON_HOLD", ["INTERNAL"]],
    ["Customs broker tender", "", "ACTIVE", ["INTERNAL"]],
  ];
  projects.forEach(([title, budget, status, roles], index) => {
    const id = rng.uuid();
    const customer = roles.includes("CLIENT") ? customers[index] : undefined;
    books.records.push({
      id, objectTypeId: projectType.id, code: `PRJ-00${index + 1}`, title, status, ownerMembershipId: owner.id, ownerName, startsOn: null, endsOn: null,
      dueOn: iso(now + (index * 20 - 5) * day).slice(0, 10), amountMinor: null, currency: null, data: { ...(budget ? { budget } : {}), roles, ...(customer ? { client: customer.id } : {}) },
      trust: "HUMAN_VERIFIED", lastActivityAt: iso(now - (index + 2) * day), createdAt: iso(now - 30 * day),
    });
    if (customer) books.recordLinks.push({ id: rng.uuid(), recordId: id, kind: "RECORD", targetId: customer.id, label: customer.title, role: "client", createdAt: iso(now - 20 * day) });
  });
  if (customerType) {
    for (const [code, title] of [["CUS-020", "Skagerrak Haulage Ltd"], ["CUS-021", "Skagerrak Haulage"]] as const) {
      books.records.push({
        id: rng.uuid(), objectTypeId: customerType.id, code, title, status: "active", ownerMembershipId: null, ownerName: null, startsOn: null, endsOn: null, dueOn: null,
        amountMinor: null, currency: null, data: {}, trust: "IMPORTED", lastActivityAt: iso(now - 3 * day), createdAt: iso(now - 3 * day),
      });
    }
  }
}
