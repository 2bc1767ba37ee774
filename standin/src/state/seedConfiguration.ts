import { seededRandom } from "./random.js";
import type { Membership, World } from "./records.js";
import type { Books } from "./books.js";

// The demo company's registers, audit trail, reports and work configuration beyond what the
// books start with: every kind of location, a long audit trail of fitting changes, reports of
// every shape, routes and rules, a deeper contact tree with a broken branch, and templates with
// versions. It draws from its own generator so the rest of the seed keeps its values.

const AUDIT_EVENTS = 230;

export function seedConfiguration(world: World, now: number, owner: Membership): void {
  const books = world.books[owner.organizationId];
  if (!books) return;
  const rng = seededRandom(7125);
  // The reports and the audit trail are switched on, so the side bar leads to them.
  const organization = world.organizations.find((o) => o.id === owner.organizationId);
  if (organization) organization.modules.push("reports", "audit");

  const entity = books.entities[0]?.id ?? null;
  books.locations.push(
    { id: rng.uuid(), name: "Arendal cross-dock", code: "ARD", kind: "WAREHOUSE", city: "Göteborg", country: "SE", timezone: "Europe/Stockholm", legalEntityId: entity },
    { id: rng.uuid(), name: "Maasvlakte yard", code: null, kind: "SITE", city: null, country: "NL", timezone: "Europe/Amsterdam", legalEntityId: entity },
    { id: rng.uuid(), name: "Home desks", code: null, kind: "REMOTE", city: null, country: null, timezone: "Europe/Stockholm", legalEntityId: entity },
    { id: rng.uuid(), name: "Trelleborg ferry gate", code: "TRG", kind: "GATE", city: "Trelleborg", country: null, timezone: "Europe/Stockholm", legalEntityId: entity },
  );
  books.entities.push({ id: rng.uuid(), name: "Hale Holding", country: null, taxId: null, currency: null, isDefault: false, archived: false });
  books.costCentres.push({ id: rng.uuid(), name: "Overheads", code: null, businessUnitId: null });

  books.reports.push(
    {
      key: "payments_by_month", title: "Payments by month", kind: "money",
      rows: [{ label: "October", value: 123_456, count: 4, currency: "EUR" }, { label: "November", value: 98_000, count: 3 }, { label: "December, so far", value: 0, count: 0, currency: "EUR" }],
    },
    { key: "people_by_department", title: "People by department", kind: "count", rows: [{ label: "Operations", value: 100, count: 100 }, { label: "Finance", value: 1, count: 1 }] },
    { key: "idle_equipment", title: "Idle equipment", kind: "count", rows: [{ label: "Trailers", value: 0, count: 0 }, { label: "Forklifts", value: 0, count: 0 }] },
    { key: "margins/by region 2025", title: "Margins by region", kind: "money", rows: [{ label: "North, \"core\"", value: -2_500, count: 2, currency: "SEK" }] },
  );

  const [operations, finance] = books.departments;
  books.departments.push({ id: rng.uuid(), name: "Sales", description: "Quotes, bookings and new customers", archived: false, memberIds: [] });
  if (operations) books.routes.push({ id: rng.uuid(), direction: "OUT", kind: "SUPPLIER", departmentId: operations.id, departmentName: operations.name });
  if (finance) books.routes.push({ id: rng.uuid(), direction: "IN", kind: "DEPOSIT", departmentId: finance.id, departmentName: finance.name });
  if (finance) {
    books.approvalRules.push({ id: rng.uuid(), direction: "IN", kind: "CLIENT", thresholdMinor: 2_000_000, currency: "EUR", approverKind: "DEPARTMENT", approverDepartmentId: finance.id, approverMembershipId: null, approverLabel: finance.name, active: true });
  }

  const customers = books.hierarchy[0];
  if (customers) {
    const nordics = { id: rng.uuid(), name: "Nordics", parentId: customers.id };
    const sweden = { id: rng.uuid(), name: "Sweden", parentId: nordics.id };
    books.hierarchy.push(nordics, sweden, { id: rng.uuid(), name: "West coast", parentId: sweden.id });
  }
  // A branch whose top was removed elsewhere: its parent is nowhere in the list.
  const orphan = { id: rng.uuid(), name: "Former agents", parentId: rng.uuid() };
  books.hierarchy.push(orphan, { id: rng.uuid(), name: "Former agents — Baltics", parentId: orphan.id });
  const contacts = world.contacts.filter((c) => c.organizationId === owner.organizationId && c.approval === "APPROVED");
  const [third, fourth] = contacts.slice(2);
  if (third && fourth) books.contactMerges.push({ id: rng.uuid(), contactId: fourth.id, intoId: third.id, reason: "Same phone number and the same company", confidence: 0.873, decided: false });

  books.templates.push(
    {
      id: rng.uuid(), name: "Invoice cover letter", kind: "HTML", pdfFileId: null, version: 3, archived: false,
      contentHtml: "<h1>Invoice</h1><p>Reference: {{reference}}</p><p>Amount due: {{amount}}</p>",
      fields: [
        { key: "reference", label: "Reference", kind: "TEXT", size: 11, align: "left", multiline: false, required: true },
        { key: "amount", label: "Amount due", kind: "TEXT", size: 11, align: "right", multiline: false, required: true },
      ],
    },
    { id: rng.uuid(), name: "Old voucher", kind: "HTML", contentHtml: "<h1>Voucher</h1>", pdfFileId: null, fields: [], version: 5, archived: true },
  );
  books.aiPolicy.referenceAutoLinkThreshold = "0.850";
  // Last, so that the trail can name what the lines above made.
  books.audit.unshift(...auditTrail(rng, now, world, books, owner));
}

// Newest first, as the service keeps it. Each kind of change is made by the people who may make
// it, on the kind of thing it changes: payments are approved by the owner (now and then by an
// admin standing in, a name with a comma), paid by finance, routes, access, modules and mailboxes
// changed by the admins. The service's own changes carry its worker's name, which is never shown.
function auditTrail(rng: ReturnType<typeof seededRandom>, now: number, world: World, books: Books, owner: Membership): Books["audit"] {
  const members = world.memberships.filter((m) => m.organizationId === owner.organizationId);
  const nameOf = (id: string) => world.users.find((u) => u.id === members.find((m) => m.id === id)?.userId)?.displayName ?? "";
  const named = (list: Membership[]) => list.map((m) => nameOf(m.id)).filter(Boolean);
  const everyone = named(members);
  const admins = named(members.filter((m) => m.role === "OWNER" || m.role === "ADMIN"));
  const ownerName = nameOf(owner.id);
  const standIns = admins.filter((name) => name !== ownerName).map((name) => `${name}, on behalf of ${ownerName}`);
  const finance = books.departments.find((d) => d.name === "Finance")?.memberIds.map(nameOf).filter(Boolean) ?? admins;
  const mailboxes = world.mailboxes.filter((mb) => mb.organizationId === owner.organizationId).map((mb) => mb.id);
  const contacts = world.contacts.filter((c) => c.organizationId === owner.organizationId).map((c) => c.id);
  const organization = world.organizations.find((o) => o.id === owner.organizationId);
  const payments = books.payments.map((p) => p.id);
  type Change = { action: string; actors: string[]; target: [string, string[]] | null };
  const changes: Change[] = [
    { action: "payments.payment.approved", actors: [ownerName, ownerName, ...standIns], target: ["payment", payments] },
    { action: "payments.route.changed", actors: admins, target: ["route", books.routes.map((r) => r.id)] },
    { action: "business.access.changed", actors: admins, target: ["department", books.departments.map((d) => d.id)] },
    { action: "business.module_enabled", actors: [ownerName], target: ["module", organization?.modules ?? []] },
    { action: "mailboxes.mailbox.connected", actors: admins, target: ["mailbox", mailboxes] },
    { action: "contacts.contact.merged", actors: everyone, target: ["contact", contacts] },
    { action: "templates.template_saved.new_version", actors: everyone, target: ["template", books.templates.map((t) => t.id)] },
    { action: "login.signed_in", actors: everyone, target: null },
    { action: "business.override.changed", actors: admins, target: ["membership", members.map((m) => m.id)] },
    { action: "payments.payment.marked_paid", actors: finance, target: ["payment", payments] },
  ];
  const serviceChanges: Change[] = [
    { action: "contacts.contact.merge_suggested", actors: [], target: ["contact", contacts] },
    { action: "payments.payment.overdue", actors: [], target: ["payment", payments] },
  ];
  return Array.from({ length: AUDIT_EVENTS }, (_, index) => {
    const system = index % 7 === 3;
    const change = (system ? serviceChanges[index % serviceChanges.length] : changes[index % changes.length]) ?? { action: "login.signed_in", actors: everyone, target: null };
    const [targetType, targetIds] = change.target ?? [null, []];
    return {
      id: rng.uuid(),
      action: change.action,
      actor: system ? "automation-runner" : rng.pick(change.actors),
      actorKind: system ? "SYSTEM" : "USER",
      targetType: targetIds.length > 0 ? targetType : null,
      targetId: targetIds.length > 0 ? rng.pick(targetIds) : null,
      metadata: { index, note: index % 5 === 0 ? "moved, then \"fixed\"" : null },
      createdAt: new Date(now - (index + 1) * 3_600_000).toISOString(),
    };
  });
}
