import { levelCapabilities } from "./moduleCatalogue.js";
import { counterparties } from "./demoText.js";
import { seededRandom, type Random } from "./random.js";
import { mergeReferences } from "../work/merges.js";
import type { Membership, StoredFile, World } from "./records.js";
import { emptyBooks, type AbsenceRecord, type Books, type PaymentRecord, type UnitRecord } from "./books.js";
import { seedProjects } from "./seedProjects.js";
import { seedSales } from "./seedSales.js";

// The demo company's books: departments, documents, money, the directory, the business side,
// the team's requests and chats, and its settings, laid out around the seed's moment.

type People = Record<"mira" | "tomas" | "priya" | "jonas" | "elena", Membership>;
type Name = (membership: Membership) => string;

export function seedBooks(world: World, rng: Random, now: number, people: People): void {
  const books: Books = emptyBooks();
  const organizationId = people.mira.organizationId;
  world.books[organizationId] = books;
  const day = 86_400_000;
  const iso = (ms: number) => new Date(ms).toISOString();
  const date = (days: number) => iso(now + days * day).slice(0, 10);
  const nameOf: Name = (membership) => world.users.find((u) => u.id === membership.userId)?.displayName ?? "";
  const { mira, tomas, priya, jonas, elena } = people;

  books.departments.push(
    { id: rng.uuid(), name: "Operations", description: "Bookings, carriers and delivery follow-up", archived: false, memberIds: [tomas.id, priya.id, elena.id] },
    { id: rng.uuid(), name: "Finance", description: "Pays carriers and books incoming money", archived: false, memberIds: [jonas.id, mira.id] },
  );
  const [operations, finance] = books.departments;

  // Documents: attachments kept from mail, and an uploaded rate card.
  const references = world.references.filter((r) => r.organizationId === organizationId);
  const kept = world.attachments.filter((a) => a.mimeType === "application/pdf" && world.messages.some((m) => m.id === a.messageId && m.referenceId !== null)).slice(0, 6);
  for (const [index, attachment] of kept.entries()) {
    const message = world.messages.find((m) => m.id === attachment.messageId);
    world.files.push({ id: rng.uuid(), organizationId, filename: attachment.filename, mimeType: attachment.mimeType, sizeBytes: attachment.bytes.length, referenceId: message?.referenceId ?? null, purpose: "DOCUMENT", state: "READY", bytes: attachment.bytes, createdAt: iso(now - (index + 1) * day) });
  }
  const rateCard: StoredFile = { id: rng.uuid(), organizationId, filename: "Rate card 2025 — road freight.pdf", mimeType: "application/pdf", sizeBytes: 0, referenceId: null, purpose: "DOCUMENT", state: "READY", bytes: null, createdAt: iso(now - 20 * day) };
  rateCard.bytes = Buffer.from(kept[0]?.bytes ?? "%PDF-1.4\n%%EOF\n");
  rateCard.sizeBytes = rateCard.bytes.length;
  world.files.push(rateCard);
  const template = {
    id: rng.uuid(), name: "Delivery note", kind: "PDF_OVERLAY" as const, contentHtml: null, pdfFileId: rateCard.id, version: 2, archived: false,
    fields: [
      { key: "reference", label: "Reference", kind: "TEXT" as const, rect: { page: 1, x: 0.1, y: 0.1, width: 0.3, height: 0.03 }, size: 11, align: "left" as const, multiline: false, required: true, source: "reference" as const },
      { key: "client_name", label: "Client", kind: "TEXT" as const, rect: { page: 1, x: 0.1, y: 0.15, width: 0.5, height: 0.03 }, size: 11, align: "left" as const, multiline: false, required: true, source: "client_name" as const },
      { key: "date", label: "Date", kind: "TEXT" as const, rect: { page: 1, x: 0.7, y: 0.1, width: 0.2, height: 0.03 }, size: 11, align: "right" as const, multiline: false, required: false, source: "date" as const },
      { key: "sender_address", label: "Sender", kind: "TEXT" as const, rect: { page: 1, x: 0.1, y: 0.9, width: 0.8, height: 0.05 }, size: 9, align: "left" as const, multiline: true, required: false, presetGroup: "Sender" },
    ],
  };
  books.templates.push(template, { id: rng.uuid(), name: "Quotation letter", kind: "HTML", contentHtml: "<p>Dear {{client_name}},</p><p>Our quotation for {{reference}} follows.</p>", pdfFileId: null, fields: [], version: 1, archived: false });
  books.presets.push(
    { id: rng.uuid(), templateId: template.id, groupName: "Sender", name: "Gothenburg office", valuesJson: { sender_address: "Lindqvist & Hale Freight, Hamngatan 4, 411 14 Göteborg" }, imageFileId: null },
    { id: rng.uuid(), templateId: template.id, groupName: "Sender", name: "Rotterdam desk", valuesJson: { sender_address: "Lindqvist & Hale Freight, Waalhaven 12, 3089 Rotterdam" }, imageFileId: null },
  );

  // A merge that can still be undone: the last active reference folded into the one before.
  const [mergedFrom, mergedInto] = [references[9], references[8]];
  if (mergedFrom && mergedInto) mergeReferences(world, books, mergedFrom, mergedInto, rng.uuid());

  // Requests, chats, a handover and an earlier question to the assistant.
  const request = (from: Membership, to: Membership, title: string, body: string | null, days: number | null, state: "PENDING" | "IN_PROGRESS" | "DONE") => ({
    id: rng.uuid(), title, body, state, dueAt: days === null ? null : iso(now + days * day), sender: { name: nameOf(from) }, recipient: { name: nameOf(to) }, origin: "INTERNAL",
    portalAccountName: null, context: references[0] ? [{ kind: "reference", targetId: references[0].id, label: references[0].title, detail: null, visible: true }] : [],
    senderMembershipId: from.id, recipientMembershipId: to.id, createdAt: iso(now - 2 * day),
  });
  books.requests.push(
    request(priya, mira, "Approve the extra storage days at Portside", "The container waited four days for customs; the terminal asks for storage.", 1, "PENDING"),
    request(mira, jonas, "Check the Kessler invoice against the quote", null, 3, "IN_PROGRESS"),
    request(tomas, priya, "Book the reefer for week 12", "Baltic Reefer has space on Tuesday.", 2, "PENDING"),
    request(elena, tomas, "Call Hollis about the damaged pallet", null, null, "DONE"),
  );
  const chatMessage = (from: Membership, body: string, minutesAgo: number) => ({ id: rng.uuid(), sender: { name: nameOf(from) }, createdAt: iso(now - minutesAgo * 60_000), body, context: [], senderMembershipId: from.id });
  books.chats.push(
    { id: rng.uuid(), subject: "Week 12 reefers", memberIds: [mira.id, tomas.id, priya.id], messages: [chatMessage(tomas, "Baltic has two slots on Tuesday.", 180), chatMessage(priya, "I'll take both for Castellano.", 150), chatMessage(mira, "Good, go ahead.", 120)] },
    { id: rng.uuid(), subject: null, memberIds: [mira.id, jonas.id], messages: [chatMessage(jonas, "The fuel card statement is in.", 300), chatMessage(mira, "Thanks, I'll look tonight.", 280)] },
  );
  const handoverRequest = request(elena, priya, "Cover: Send POD to the customer", "While Elena is away", null, "PENDING");
  books.requests.push(handoverRequest);
  books.handovers.push({ id: rng.uuid(), absentMembershipId: elena.id, delegateMembershipId: priya.id, absentFrom: date(10), absentTo: date(17), requestIds: [handoverRequest.id] });
  // Someone's absence is also their own away dates, which the member list carries.
  const absence = (member: Membership, kind: AbsenceRecord["kind"], from: string, to: string, note: string, delegate: Membership): AbsenceRecord => {
    member.absenceFrom = from;
    member.absenceTo = to;
    return { id: rng.uuid(), membershipId: member.id, kind, from, to, note, delegateMembershipId: delegate.id };
  };
  books.absences.push(
    absence(elena, "HOLIDAY", date(10), date(17), "Family trip", priya),
    absence(jonas, "TRAINING", date(-1), date(1), "Customs valuation course", mira),
  );
  books.askConversations.push({
    id: rng.uuid(), ownerMembershipId: mira.id, title: "When is the Nordvik timber due in Rotterdam?", updatedAt: iso(now - day),
    turns: [
      { id: rng.uuid(), role: "user", content: "When is the Nordvik timber due in Rotterdam?", answered: true, credits: 0, rating: null },
      { id: rng.uuid(), role: "assistant", content: "The latest message from Karin Åström says the timber leaves Gothenburg on Thursday and is due in Rotterdam on Monday.", answered: true, credits: 2, rating: true },
    ],
  });

  // Meetings.
  const meeting = (title: string, days: number, hours: number, organizer: Membership, attendees: Membership[], location: string | null) => {
    const starts = new Date(now + days * day);
    starts.setUTCHours(hours, 0, 0, 0);
    return {
      id: rng.uuid(), title, description: null, location, startsAt: starts.toISOString(), endsAt: new Date(starts.getTime() + 3_600_000).toISOString(), allDay: false, visibility: "ATTENDEES" as const,
      status: "CONFIRMED" as const, organizerMembershipId: organizer.id, organizerName: nameOf(organizer), createdAt: iso(now - 3 * day),
      attendees: attendees.map((a, index) => ({ membershipId: a.id, displayName: nameOf(a), response: index === 0 ? ("ACCEPTED" as const) : ("NEEDS_ACTION" as const), respondedAt: index === 0 ? iso(now - 2 * day) : null })),
    };
  };
  books.events.push(
    meeting("Monday planning", 1, 7, tomas, [mira, priya, elena], "Meeting room"),
    meeting("Month-end close", 4, 13, jonas, [mira], null),
    { ...meeting("Team lunch", 2, 11, mira, [tomas, priya, jonas, elena], "Harbour Café"), visibility: "ORG" },
  );

  // The business side: departments (areas), access, roles, registers and the structure. The areas,
  // the routing departments and the structure's top units are the same three: Operations, Finance, Sales.
  const area = (name: string, code: string, colour: "blue" | "green" | "amber", lead: Membership, memberIds: string[], position: number) => ({ id: rng.uuid(), name, code, colour, description: null, leadMembershipId: lead.id, position, memberIds, archived: false });
  books.areas.push(area("Operations", "OPS", "blue", tomas, [tomas.id, priya.id, elena.id], 0), area("Finance", "FIN", "green", jonas, [jonas.id, mira.id], 1), area("Sales", "SAL", "amber", mira, [mira.id], 2));
  const [opsArea, financeArea] = books.areas;
  if (opsArea && financeArea) {
    books.accessGrants.push(
      { departmentId: opsArea.id, moduleKey: "operations", level: "EDIT", capabilities: levelCapabilities("operations", "EDIT") },
      { departmentId: opsArea.id, moduleKey: "documents", level: "EDIT", capabilities: levelCapabilities("documents", "EDIT") },
      { departmentId: financeArea.id, moduleKey: "finance", level: "ADMIN", capabilities: levelCapabilities("finance", "ADMIN") },
      { departmentId: financeArea.id, moduleKey: "approvals", level: "VIEW", capabilities: levelCapabilities("approvals", "VIEW") },
    );
  }
  books.businessRoles.push(
    { id: rng.uuid(), key: "approver", name: "Approver", description: "Decides payments above the limits", capabilities: ["approvals.manage", "finance.view"], isSystem: true },
    { id: rng.uuid(), key: "dispatcher", name: "Dispatcher", description: "Books carriers and changes jobs", capabilities: ["operations.edit"], isSystem: false },
  );
  const dispatcher = books.businessRoles[1];
  if (dispatcher) books.personRoles.set(priya.id, [dispatcher.id]);
  books.overrides.push({ membershipId: elena.id, capability: "finance.view", effect: "GRANT", reason: "Answers customers about their invoices" });
  const entity = { id: rng.uuid(), name: "Lindqvist & Hale Freight AB", country: "SE", taxId: "SE556677889901", currency: "EUR", isDefault: true, archived: false };
  books.entities.push(entity, { id: rng.uuid(), name: "Lindqvist & Hale Freight B.V.", country: "NL", taxId: "NL859123456B01", currency: "EUR", isDefault: false, archived: false });
  books.locations.push(
    { id: rng.uuid(), name: "Gothenburg office", code: "GOT", kind: "OFFICE", city: "Göteborg", country: "SE", timezone: "Europe/Stockholm", legalEntityId: entity.id },
    { id: rng.uuid(), name: "Rotterdam desk", code: "RTM", kind: "OFFICE", city: "Rotterdam", country: "NL", timezone: "Europe/Amsterdam", legalEntityId: books.entities[1]?.id ?? null },
  );
  books.costCentres.push({ id: rng.uuid(), name: "Road freight", code: "CC-100", businessUnitId: null }, { id: rng.uuid(), name: "Sea freight", code: "CC-200", businessUnitId: null });
  books.profile = { description: "A small freight forwarder moving timber, food and flowers between Scandinavia and the Benelux.", industry: "Logistics", blueprintKey: "logistics" };
  books.terminology.push({ entityKey: "reference", singular: "Shipment", plural: "Shipments", icon: "truck" });
  books.audit.push({ id: rng.uuid(), action: "business.blueprint.applied", actor: nameOf(mira), actorKind: "USER", targetType: "blueprint", targetId: "logistics", metadata: {}, createdAt: iso(now - 30 * day) });
  const unit = (kind: "DEPARTMENT" | "TEAM", name: string, parentId: string | null): UnitRecord => ({ id: rng.uuid(), kind, name, parentId, archived: false, managerEmploymentId: null });
  const opsUnit = unit("DEPARTMENT", "Operations", null);
  const financeUnit = unit("DEPARTMENT", "Finance", null);
  const seaTeam = unit("TEAM", "Sea freight desk", opsUnit.id);
  const salesUnit = unit("DEPARTMENT", "Sales", null);
  books.units.push(opsUnit, financeUnit, seaTeam, salesUnit);
  books.positions.push(
    { id: rng.uuid(), name: "Managing director", description: null, archived: false },
    { id: rng.uuid(), name: "Freight coordinator", description: "Books and follows shipments", archived: false },
    { id: rng.uuid(), name: "Accountant", description: null, archived: false },
  );
  const [director, coordinator, accountant] = books.positions;
  const employment = (membership: Membership, unitId: string, positionId: string | undefined, number: string) => ({
    employmentId: rng.uuid(), membershipId: membership.id, status: "ACTIVE" as const, primaryOrgUnitId: unitId, managerEmploymentId: null as string | null, positionId: positionId ?? null,
    displayTitle: membership.title, employmentType: "PERMANENT" as const, employeeNumber: number, secondaryUnitIds: [] as string[],
  });
  const miraJob = { ...employment(mira, opsUnit.id, director?.id, "E-001"), secondaryUnitIds: [salesUnit.id] };
  const tomasJob = { ...employment(tomas, opsUnit.id, coordinator?.id, "E-002"), managerEmploymentId: miraJob.employmentId };
  books.employments.push(
    miraJob, tomasJob, { ...employment(priya, seaTeam.id, coordinator?.id, "E-003"), managerEmploymentId: tomasJob.employmentId, secondaryUnitIds: [financeUnit.id] },
    { ...employment(jonas, financeUnit.id, accountant?.id, "E-004"), managerEmploymentId: miraJob.employmentId }, { ...employment(elena, opsUnit.id, undefined, "E-005"), managerEmploymentId: tomasJob.employmentId, employmentType: "FIXED_TERM" },
  );
  opsUnit.managerEmploymentId = tomasJob.employmentId;

  // The directory: a company per counterparty, their locations, the hierarchy and a merge proposal.
  const roleOf = { customer: "CUSTOMER", supplier: "SUPPLIER", carrier: "SUPPLIER", authority: "PARTNER" } as const;
  for (const party of counterparties) {
    books.companies.push({
      id: rng.uuid(), name: party.company, roles: [roleOf[party.role]], category: party.role === "carrier" ? "Carrier" : party.role === "authority" ? "Authority" : null,
      country: party.domain.includes("-") ? "DE" : null, website: `https://www.${party.domain}`, legalName: party.company, taxId: null, billingEmail: `invoices@${party.domain}`,
      paymentTerms: party.role === "customer" ? "30 days net" : null, currency: "EUR", notes: null, preference: party.role === "carrier" ? "PREFERRED" : null, status: "ACTIVE",
    });
  }
  const companyNamed = (name: string) => books.companies.find((c) => c.name === name);
  // Each reference is for the company its mail came from.
  for (const reference of references) reference.primaryCompanyId = books.companies.find((c) => reference.title.startsWith(`${c.name} — `))?.id ?? null;
  seedReferenceMemories(world, books, references, iso(now - 2 * 3_600_000));
  books.directoryLocations.push(
    { id: rng.uuid(), name: "Portside container yard", kind: "Terminal", companyId: companyNamed("Portside Terminals")?.id ?? null, city: "Rotterdam", country: "NL", addressLine1: "Maasvlakte 2", latitude: 51.95, longitude: 4.02 },
    { id: rng.uuid(), name: "Nordvik sawmill", kind: "Warehouse", companyId: companyNamed("Nordvik Timber AB")?.id ?? null, city: "Sundsvall", country: "SE", addressLine1: null, latitude: null, longitude: null },
    { id: rng.uuid(), name: "Gothenburg cross-dock", kind: "Warehouse", companyId: null, city: "Göteborg", country: "SE", addressLine1: "Arendal 12", latitude: null, longitude: null },
  );
  books.hierarchy.push({ id: rng.uuid(), name: "Customers", parentId: null }, { id: rng.uuid(), name: "Carriers", parentId: null }, { id: rng.uuid(), name: "Suppliers", parentId: null });
  const contacts = world.contacts.filter((c) => c.organizationId === organizationId);
  contacts.forEach((contact, index) => {
    const party = counterparties[index];
    const node = books.hierarchy[party?.role === "customer" ? 0 : party?.role === "carrier" ? 1 : 2];
    books.contactDetails.set(contact.id, {
      roleTitle: index % 2 ? "Logistics manager" : "Purchasing", phone: `+46 31 ${String(700_000 + index * 137).slice(0, 6)}`, notes: null, hierarchyNodeId: node?.id ?? null,
      companyId: companyNamed(contact.company ?? "")?.id ?? null, ownerMembershipId: contact.visibility === "PRIVATE" || contact.approval === "PENDING" ? priya.id : null,
    });
  });
  const [firstContact, secondContact] = contacts;
  if (firstContact && secondContact) books.contactMerges.push({ id: rng.uuid(), contactId: secondContact.id, intoId: firstContact.id, reason: "The same sender signature appears under both", confidence: 0.62, decided: false });

  // Money: payments in every state, routing, approvals, a run, documents, the catalogue and orders.
  books.routes.push({ id: rng.uuid(), direction: "OUT", kind: null, departmentId: finance?.id ?? "", departmentName: finance?.name ?? "" });
  books.approvalRules.push({ id: rng.uuid(), direction: "OUT", kind: null, thresholdMinor: 500_000, currency: "EUR", approverKind: "OWNER", approverDepartmentId: null, approverMembershipId: null, approverLabel: "The owner", active: true });
  const payment = (title: string, party: string, direction: "IN" | "OUT", kind: PaymentRecord["kind"], amountMinor: number, dueDays: number | null, status: PaymentRecord["status"], referenceIndex: number | null): PaymentRecord => {
    const reference = referenceIndex === null ? undefined : references[referenceIndex];
    const created = iso(now - 10 * day);
    return {
      id: rng.uuid(), direction, kind, status, title, counterpartyContactId: contacts.find((c) => c.company === party)?.id ?? null, counterpartyName: party, amountMinor, subtotalMinor: null,
      taxMinor: Math.round(amountMinor * 0.2), currency: "EUR", documentNumber: `INV-${24000 + amountMinor % 997}`, legalEntityId: entity.id, costCentreId: null, duplicateOfId: null,
      dueDate: dueDays === null ? null : date(dueDays), dueSource: dueDays === null ? null : "INVOICE", dueSourceNote: null, dueSourceFileId: null, referenceId: reference?.id ?? null,
      referenceTitle: reference?.title ?? null, referenceExternalId: reference?.code ?? null, groupId: null, installmentLabel: null, installmentIndex: null, installmentPercent: null,
      checkOutcome: status === "NEEDS_INFO" ? "MISMATCH" : "UNKNOWN", expectedAmountMinor: null, differenceMinor: null, assignedDepartmentId: direction === "OUT" ? (finance?.id ?? null) : null,
      assignedDepartmentName: direction === "OUT" ? (finance?.name ?? null) : null, assignedRequestId: null, sentByName: status === "PENDING" ? null : nameOf(priya), sentAt: status === "PENDING" ? null : iso(now - 5 * day),
      approvalRequired: amountMinor >= 500_000 && direction === "OUT", approverLabel: amountMinor >= 500_000 && direction === "OUT" ? "The owner" : null,
      approvedByName: ["APPROVED", "EXPORTED", "PAID"].includes(status) ? nameOf(mira) : null, approvedAt: ["APPROVED", "EXPORTED", "PAID"].includes(status) ? iso(now - 4 * day) : null,
      infoRequest: status === "NEEDS_INFO" ? "The invoice total differs from the quote by 120 EUR" : null, infoRequestedAt: status === "NEEDS_INFO" ? iso(now - day) : null,
      blockedReason: null, settledOn: status === "PAID" ? date(-2) : null, paidByName: status === "PAID" ? nameOf(jonas) : null, paidAt: status === "PAID" ? iso(now - 2 * day) : null, note: null,
      createdByKind: "USER", createdByName: nameOf(priya), confirmed: status !== "PENDING", confirmedAt: status !== "PENDING" ? iso(now - 6 * day) : null, overdue: false, dueInDays: null, actions: [],
      createdAt: created, updatedAt: created, checks: [], documents: [], activity: [{ id: rng.uuid(), action: "payment.created", actorName: nameOf(priya), actorKind: "USER", detail: null, createdAt: created }],
      settlements: [], comments: [], referenceContext: reference ? { id: reference.id, title: reference.title, externalIds: reference.externalIds.map((e) => e.value), ownerName: null, canOpen: true } : null, siblings: [],
    };
  };
  books.payments.push(
    payment("Portside storage, container MSCU 481516", "Portside Terminals", "OUT", "SUPPLIER", 84_000, 5, "PENDING", 0),
    payment("Kessler road leg Hamburg–Rotterdam", "Kessler Spedition GmbH", "OUT", "SUPPLIER", 312_500, -3, "SENT", 1),
    payment("Baltic Reefer ocean freight, week 10", "Baltic Reefer Line", "OUT", "SUPPLIER", 1_240_000, 7, "AWAITING_APPROVAL", 2),
    payment("Clearway customs clearance", "Clearway Customs Brokers", "OUT", "SUPPLIER", 45_000, 12, "APPROVED", 3),
    payment("Aurora pallet wrap", "Aurora Packaging Oy", "OUT", "EXPENSE", 19_800, 2, "APPROVED", null),
    payment("Delta fuel cards, February", "Delta Fuel Cards", "OUT", "EXPENSE", 276_300, -10, "NEEDS_INFO", null),
    payment("Harbour Insurance premium Q1", "Harbour Insurance Mutual", "OUT", "OTHER", 150_000, -20, "PAID", null),
    payment("Nordvik Timber — freight to Rotterdam", "Nordvik Timber AB", "IN", "CLIENT", 680_000, 14, "PENDING", 4),
    payment("Castellano Foods reefer deposit", "Castellano Foods S.L.", "IN", "DEPOSIT", 220_000, -5, "SENT", 5),
  );
  const [firstPayment, , awaiting, , approvedB] = books.payments;
  // The payment held for information failed its contract check: the quote was 120 EUR lower.
  // Its check comes from a generator of its own, so the ids drawn after it stay as they were.
  const checkIds = seededRandom(0xc4ec);
  for (const held of books.payments.filter((p) => p.checkOutcome === "MISMATCH")) {
    const expectedMinor = held.amountMinor - 12_000;
    Object.assign(held, { expectedAmountMinor: expectedMinor, differenceMinor: held.amountMinor - expectedMinor });
    held.checks.push({
      id: checkIds.uuid(), checkKind: "AMOUNT", outcome: "MISMATCH", contractFileId: null, contractFilename: null, expectedText: `${(expectedMinor / 100).toFixed(2)} ${held.currency} as agreed`,
      expectedMinor, actualMinor: held.amountMinor, differenceMinor: held.amountMinor - expectedMinor, pageNumber: null, quote: null,
    });
  }
  // Money in other currencies, so that the summary and the cash flow show more than one.
  books.payments.push(
    { ...payment("Atlantic Box Lines container lease", "Atlantic Box Lines", "OUT", "SUPPLIER", 180_000, 4, "SENT", null), currency: "USD" },
    { ...payment("Thames Wharf handling", "Thames Wharf Ltd", "IN", "CLIENT", 95_000, 9, "PENDING", null), currency: "GBP" },
  );
  const keptFile = world.files.find((f) => f.organizationId === organizationId && f.state === "READY");
  if (firstPayment && keptFile) firstPayment.documents.push({ id: rng.uuid(), role: "INVOICE", fileId: keptFile.id, financialDocumentId: null, emailId: null, label: keptFile.filename, createdAt: iso(now - 9 * day) });
  if (awaiting) {
    books.approvals.push({
      id: rng.uuid(), type: "PAYMENT", title: awaiting.title, step: 1, totalSteps: 1, summary: awaiting.counterpartyName, requestedByName: nameOf(priya), delegatedToName: null, dueAt: iso(now + 2 * day),
      decidedByName: null, state: "PENDING", decisionReason: null, invalidatedAt: null, invalidatedReason: null, amountMinor: awaiting.amountMinor, currency: awaiting.currency, paymentId: awaiting.id, recordId: null, approverMembershipId: null,
    });
  }
  // A chain at its second step, long overdue, and a decision that a later change overturned.
  const decision = { summary: null, delegatedToName: null, decidedByName: null, decisionReason: null, invalidatedAt: null, invalidatedReason: null, recordId: null, approverMembershipId: null };
  books.approvals.push({ ...decision, id: rng.uuid(), type: "SPEND", title: "Reach truck for the Rotterdam depot", step: 2, totalSteps: 3, summary: "Operations asked for it; the first step was signed off", requestedByName: nameOf(jonas), dueAt: iso(now - 1.25 * day), state: "PENDING", amountMinor: 2_450_000, currency: "EUR", paymentId: null });
  const kessler = books.payments[1];
  if (kessler)
    books.approvals.push({ ...decision, id: rng.uuid(), type: "PAYMENT", title: kessler.title, step: 1, totalSteps: 1, requestedByName: nameOf(priya), dueAt: null, decidedByName: nameOf(mira), state: "INVALIDATED", invalidatedAt: iso(now - day), invalidatedReason: "Changed: amountMinor.", amountMinor: kessler.amountMinor, currency: kessler.currency, paymentId: kessler.id });
  books.approvalPolicies.push({ id: rng.uuid(), name: "Large supplier payments", kind: "PAYMENT", thresholdMinor: 500_000, currency: "EUR", approverMembershipIds: [mira.id], active: true });
  if (approvedB) books.batches.push({ id: rng.uuid(), name: "Suppliers, this week", state: "OPEN", itemCount: 1, totalMinor: approvedB.amountMinor, currency: "EUR", exportedAt: null, paymentIds: [approvedB.id], columns: ["payee", "amount", "currency", "reference"] });
  for (const p of books.payments.slice(0, 4)) {
    books.financeDocuments.push({
      id: rng.uuid(), docType: "INVOICE", supplierName: p.counterpartyName, referenceTitle: p.referenceTitle, documentNumber: p.documentNumber, issueDate: date(-12), dueDate: p.dueDate,
      totalMinor: p.amountMinor, taxMinor: p.taxMinor, currency: p.currency, duplicateOfId: null, bankDetailChanged: false, settlesDocumentNumber: null, paymentId: p.id, paymentStatus: p.status,
      fileId: keptFile?.id ?? null, filename: keptFile?.filename ?? null,
    });
  }
  // A proforma not yet raised as a payment: it stands on the calendar by its own due date.
  books.financeDocuments.push({
    id: rng.uuid(), docType: "PROFORMA", supplierName: "Baltic Reefer Line", referenceTitle: references[2]?.title ?? null, documentNumber: "PF-2291", issueDate: date(-2), dueDate: date(6),
    totalMinor: 410_000, taxMinor: 0, currency: "EUR", duplicateOfId: null, bankDetailChanged: false, settlesDocumentNumber: null, paymentId: null, paymentStatus: null, fileId: null, filename: null,
  });
  books.invoiceNumber = 118;
  books.catalogue.push(
    { id: rng.uuid(), kind: "SERVICE", name: "FTL road freight, per km", code: "FTL-KM", description: null, category: "Road", unit: "km", unitPriceMinor: 185, currency: "EUR", taxRateBasisPoints: 2500, supplierContactId: null, supplier: null, active: true },
    { id: rng.uuid(), kind: "SERVICE", name: "Customs clearance", code: "CUS", description: "Import or export declaration", category: "Customs", unit: "declaration", unitPriceMinor: 9500, currency: "EUR", taxRateBasisPoints: 2500, supplierContactId: null, supplier: null, active: true },
    { id: rng.uuid(), kind: "PRODUCT", name: "Euro pallet", code: "EPAL", description: null, category: "Packaging", unit: "piece", unitPriceMinor: 1200, currency: "EUR", taxRateBasisPoints: 2500, supplierContactId: contacts.find((c) => c.company === "Aurora Packaging Oy")?.id ?? null, supplier: "Aurora Packaging Oy", active: true },
  );
  books.purchaseOrders.push({
    id: rng.uuid(), number: "PO-0001", state: "REQUESTED", supplier: "Aurora Packaging Oy", reference: references[0]?.title ?? null, department: operations?.name ?? null, currency: "EUR", totalMinor: 60_000,
    expectedAt: date(9), createdAt: iso(now - 3 * day), supplierContactId: contacts.find((c) => c.company === "Aurora Packaging Oy")?.id ?? null, referenceId: references[0]?.id ?? null, notes: null,
    lines: [{ description: "Euro pallets", quantity: 50, unitPriceMinor: 1200 }],
  });

  // Business records: customers and shipments with a link, a review item, a view, an import and a table.
  const status = [{ key: "active", label: "Active" }, { key: "archived", label: "Archived", terminal: true }];
  const customerType = { id: rng.uuid(), key: "customer", systemKey: "company", nameSingular: "Customer", namePlural: "Customers", icon: "building", colour: null, codePrefix: "CUS", statuses: status, defaultStatus: "active", enabled: true, position: 0,
    fields: [
      { id: rng.uuid(), key: "vat", label: "VAT number", kind: "TEXT" as const, config: {}, required: false, uniqueValue: true, position: 0, system: false },
      { id: rng.uuid(), key: "country", label: "Country", kind: "TEXT" as const, config: {}, required: false, uniqueValue: false, position: 1, system: false },
      { id: rng.uuid(), key: "email", label: "Email", kind: "EMAIL" as const, config: {}, required: false, uniqueValue: false, position: 2, system: false },
      { id: rng.uuid(), key: "phone", label: "Phone", kind: "PHONE" as const, config: {}, required: false, uniqueValue: false, position: 3, system: false },
    ] };
  const shipmentType = { id: rng.uuid(), key: "shipment", systemKey: null, nameSingular: "Shipment", namePlural: "Shipments", icon: "truck", colour: null, codePrefix: "SHP",
    statuses: [{ key: "booked", label: "Booked" }, { key: "in_transit", label: "In transit" }, { key: "delivered", label: "Delivered", terminal: true }], defaultStatus: "booked", enabled: true, position: 1,
    fields: [{ id: rng.uuid(), key: "origin", label: "Origin", kind: "TEXT" as const, config: {}, required: false, uniqueValue: false, position: 0, system: false }] };
  books.objectTypes.push(customerType, shipmentType);
  const record = (typeId: string, code: string, title: string, recordStatus: string, data: Record<string, string>, owner: Membership | null, amountMinor: number | null) => ({
    id: rng.uuid(), objectTypeId: typeId, code, title, status: recordStatus, ownerMembershipId: owner?.id ?? null, ownerName: owner ? nameOf(owner) : null, startsOn: null, endsOn: null, dueOn: null,
    amountMinor, currency: amountMinor === null ? null : "EUR", data, trust: "HUMAN_VERIFIED" as const, lastActivityAt: iso(now - day), createdAt: iso(now - 40 * day),
  });
  const customers = counterparties.filter((c) => c.role === "customer").map((c, index) => record(customerType.id, `CUS-00${index + 1}`, c.company, "active", { vat: `SE55${index}0012345` }, mira, null));
  const shipments = references.slice(0, 4).map((r, index) => ({
    ...record(shipmentType.id, `SHP-00${index + 1}`, r.title, index === 0 ? "in_transit" : "booked", { origin: "Gothenburg" }, priya, 120_000 + index * 15_000),
    dueOn: date(index * 3 + 1),
  }));
  books.records.push(...customers, ...shipments, record(customerType.id, "CUS-009", "Nordvik Timber", "active", {}, null, null));
  const [firstShipment] = shipments;
  const [firstCustomer] = customers;
  if (firstShipment && firstCustomer) {
    books.recordLinks.push({ id: rng.uuid(), recordId: firstShipment.id, kind: "RECORD", targetId: firstCustomer.id, label: firstCustomer.title, role: "customer", createdAt: iso(now - 10 * day) });
    books.recordActivity.push({ id: rng.uuid(), recordId: firstShipment.id, action: "management.record.updated", actorName: nameOf(priya), actorKind: "USER", detail: null, createdAt: iso(now - day), at: iso(now - day), previousValue: { status: "booked" }, newValue: { status: "in_transit" } });
  }
  const duplicate = books.records.at(-1);
  if (duplicate && firstCustomer) books.reviewItems.push({ id: rng.uuid(), kind: "DUPLICATE", confidence: 0.88, model: "deterministic", payload: { duplicateTitle: duplicate.title, primaryTitle: firstCustomer.title, primaryId: firstCustomer.id, reason: "similar name" }, recordId: duplicate.id, createdAt: iso(now - day) });
  books.views.push({ id: rng.uuid(), name: "Swedish customers", scope: "ORGANIZATION", kind: "TABLE", filters: { search: "AB" }, objectKey: "customer", ownerMembershipId: mira.id });
  books.imports.push({
    id: rng.uuid(), filename: "customers.csv", totalCount: 2, knownFormat: false, profileName: null, sourceColumns: ["Name", "VAT"], mapping: { Name: "title", VAT: "vat" },
    fields: [{ key: "title", label: "Title" }, { key: "vat", label: "VAT number" }], processedCount: 0, stats: {}, objectKey: "customer",
    rows: [{ Name: "Fjord Seafood AS", VAT: "NO912345678" }, { Name: "Lindgren Möbler AB", VAT: "SE556123456701" }], applied: false,
  });
  seedProjects(books, now, mira, nameOf(mira));
  seedSales(books, now, mira, nameOf(mira));
  books.tables.push({ id: rng.uuid(), name: "Fuel surcharge", columns: [{ key: "month", label: "Month" }, { key: "percent", label: "Surcharge %" }], keyColumns: ["month"], rows: [{ month: date(-30).slice(0, 7), percent: 12.5 }, { month: date(0).slice(0, 7), percent: 13 }] });

  // The client portal, with one company, a login, a share and a custom address.
  const nordvik = companyNamed("Nordvik Timber AB");
  books.portal = {
    portal: { slug: "lindqvist-hale", name: "Lindqvist & Hale client portal", status: "ACTIVE", branding: { logoText: "Lindqvist & Hale", headline: "Your shipments", subheadline: "Bookings, documents and invoices in one place", primaryColor: "#1f5fbf" }, settings: { requestsDepartmentId: opsArea?.id ?? null } },
    modules: ["overview", "references", "documents", "payments", "requests"].map((moduleKey) => ({ id: rng.uuid(), moduleKey, displayName: null, enabled: moduleKey !== "payments" })),
    relationships: nordvik ? [{ id: rng.uuid(), company_id: nordvik.id, company_name: nordvik.name, accounts: 1, shares: 1 }] : [],
    accounts: [], shares: [],
  };
  const relationship = books.portal.relationships[0];
  if (relationship && references[0]) {
    books.portal.accounts.push({ id: rng.uuid(), email: "karin@nordviktimber.example", displayName: "Karin Åström", status: "ACTIVE", lastLoginAt: iso(now - 3 * day), relationshipId: relationship.id, passwordHash: "scrypt$disabled$" });
    books.portal.shares.push({ id: rng.uuid(), target_kind: "REFERENCE", target_id: references[0].id, label: references[0].title, relationship_id: relationship.id, note: null });
  }
  books.portalDomains.push({ id: rng.uuid(), hostname: "portal.lindqvisthale.example", status: "PENDING" });

  // Settings: rules with runs, signatures, notifications, allowance requests and support.
  const ops = world.mailboxes.find((mb) => mb.organizationId === organizationId && mb.kind === "SHARED");
  const customsRule = { id: rng.uuid(), name: "Tag customs holds", enabled: true, version: 2, mailboxId: ops?.id ?? null, conditions: { keywords: ["customs", "hold"], fields: ["subject" as const, "body" as const], requireAll: false }, actions: [{ type: "tag" as const, labels: ["Customs"] }], mode: "SAFE" as const, useAiMatching: false, summary: ["Tag as Customs"], applied: 0, inReview: 0, failed: 0, position: 0 };
  books.rules.push(customsRule, { id: rng.uuid(), name: "POD requests become to-dos", enabled: false, version: 1, mailboxId: null, conditions: { keywords: ["proof of delivery"], requireAll: false }, actions: [{ type: "todo", title: "Send the POD" }], mode: "REVIEW_EVERYTHING", useAiMatching: true, summary: ['Create the to-do "Send the POD"'], applied: 0, inReview: 0, failed: 0, position: 1 });
  const customsMail = world.messages.filter((m) => m.mailboxId === ops?.id && /customs/i.test(m.subject)).slice(0, 3);
  customsMail.forEach((m, index) => books.ruleRuns.push({ id: rng.uuid(), ruleId: customsRule.id, subject: m.subject, fromAddress: m.fromAddress, state: index === 0 ? "REVIEW" : "APPLIED", error: null, createdAt: m.sentAt }));
  if (books.ruleRuns.length === 0) books.ruleRuns.push({ id: rng.uuid(), ruleId: customsRule.id, subject: "Customs hold on container", fromAddress: "fiona@clearwaycustoms.example", state: "REVIEW", error: null, createdAt: iso(now - day) });
  books.signatures.push(
    { id: rng.uuid(), name: "Company standard", contentHtml: "<p>{{name}}<br>{{title}}, {{company}}</p><p>{{personalLine}}</p>", mailboxId: null, mailboxAddress: null, useFor: "both", isDefault: true, allowPersonalLine: true, legalDisclaimer: "Lindqvist & Hale Freight AB trades under the NSAB 2015 general conditions." },
    { id: rng.uuid(), name: "Operations reply", contentHtml: "<p>Best regards,<br>{{name}} — Operations</p>", mailboxId: ops?.id ?? null, mailboxAddress: ops?.address ?? null, useFor: "reply", isDefault: true, allowPersonalLine: false, legalDisclaimer: null },
  );
  books.personalLines.set(mira.id, "Direct line +46 31 700 100");
  // Each member's notifications: a question from a colleague, then their own to-dos falling due, one each.
  for (const membership of [mira, tomas, priya, jonas, elena]) {
    const count = membership.unreadNotifications;
    const due = world.todos.filter((t) => t.assigneeMembershipId === membership.id && t.status !== "DONE" && t.dueAt !== null);
    for (let i = 0; i < count + 1; i++) {
      const todo = i === 0 ? undefined : due[(i - 1) % Math.max(due.length, 1)];
      books.notifications.push({
        id: rng.uuid(), membershipId: membership.id, kind: i === 0 ? "request_received" : "todo_due", channel: "in_app", title: i === 0 ? "A colleague asked you for something" : "A to-do is due",
        body: i === 0 ? "Approve the extra storage days at Portside" : (todo?.title ?? "A to-do of yours is due"), targetKind: i === 0 ? "request" : "todo", targetId: todo?.id ?? null,
        createdAt: iso(now - (i + 1) * 3_600_000), deliveredAt: iso(now - (i + 1) * 3_600_000), readAt: i < count ? null : iso(now - 60_000),
      });
    }
  }
  books.allowanceRequests.push({ id: rng.uuid(), membershipId: priya.id, requestedCredits: 500, reason: "Month-end questions about carrier invoices", state: "PENDING" });
  books.supportTickets.push({ id: rng.uuid(), subject: "Personal mailbox asks to sign in again", state: "ANSWERED", reply: "The provider revoked the sign-in; reconnect the mailbox from Settings.", kind: "PROBLEM", body: "Mira's mailbox stopped syncing on Monday." });
  books.supportSessions.push({ id: rng.uuid(), displayName: "Support", operator: "Support desk", reason: "Looking at the personal mailbox's sync errors", startedAt: iso(now - 5 * day), expiresAt: iso(now - 5 * day + 3_600_000), endedAt: iso(now - 5 * day + 1_800_000) });
}

// What the assistant read in the mail of a few references, with the points still open; the first
// ones are left to write their memory when they are first opened.
const openPoints = [
  ["Confirm the cut-off time with the terminal", "Send the VGM before Tuesday noon", "Ask the customer for the packing list"],
  ["Agree the extension of free time with the carrier", "Tell the consignee the new ETA"],
  ["Collect the signed CMR", "Chase the commercial invoice", "Book the delivery slot at the warehouse", "Check the seal numbers on the T1"],
];

function seedReferenceMemories(world: World, books: Books, references: World["references"], generatedAt: string): void {
  references.slice(3, 3 + openPoints.length).forEach((reference, index) => {
    const messages = world.messages.filter((m) => m.referenceId === reference.id).sort((a, b) => a.sentAt.localeCompare(b.sentAt));
    const latest = messages.at(-1);
    if (!latest) return;
    books.referenceMemories.set(reference.id, {
      version: 1, generatedAt, sourceEmailIds: messages.map((m) => m.id), sourceFileIds: [], stale: false,
      summary: `${reference.title}: ${messages.length} messages so far; the latest, "${latest.subject}", came from ${latest.fromName ?? latest.fromAddress ?? "the team"}.`,
      structured: { messageCount: messages.length, lastSubject: latest.subject, outstanding: openPoints[index] ?? [] },
    });
  });
}
