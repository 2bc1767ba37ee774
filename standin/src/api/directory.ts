import { randomUUID } from "node:crypto";

import { CompanyPreference, CompanyRole, SaveContactRequest, SaveDirectoryLocationRequest } from "@zarim/frontend/contract";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import { isOpenPayment, type CompanyRecord, type ContactDetails } from "../state/books.js";
import type { ContactRecord } from "../state/records.js";
import { messagesByAddress, referencesById } from "../state/lookups.js";
import { mergeContact } from "../work/contactMerges.js";
import { replyTimes } from "../work/replyTimes.js";
import { booksOf, byId, holds, removeById, requireCapability, requireModule } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";

// Contacts, their approval for the shared directory, the contact hierarchy and merges; the
// directory's companies with their workspace, and locations.

const blank = (text: string | null | undefined) => (text?.trim() ? text.trim() : null);
const NewCompany = z.object({ name: z.string().trim().min(1).max(200), category: z.string().max(120).nullish(), roles: z.array(CompanyRole).default([]), phone: z.string().max(60).nullish(), website: z.string().max(300).nullish(), country: z.string().max(2).nullish() });
const CompanyChanges = NewCompany.partial().extend({
  legalName: z.string().max(200).nullish(), taxId: z.string().max(60).nullish(), billingEmail: z.string().max(320).nullish(), paymentTerms: z.string().max(200).nullish(),
  currency: z.string().length(3).nullish(), preference: CompanyPreference.nullish(), notes: z.string().max(5000).nullish(), status: z.enum(["ACTIVE", "ARCHIVED"]).optional(),
});

const noDetails: ContactDetails = { roleTitle: null, phone: null, notes: null, hierarchyNodeId: null, companyId: null, ownerMembershipId: null };

export function directoryRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const detailsOf = (call: ScopedCall, contact: ContactRecord) => booksOf(state, call).contactDetails.get(contact.id) ?? noDetails;
  // A private contact is its author's alone.
  const visible = (call: ScopedCall, contact: ContactRecord) =>
    contact.organizationId === call.organization.id && contact.approval !== "MERGED" && (contact.visibility === "COMPANY" || detailsOf(call, contact).ownerMembershipId === call.membership.id);
  const contactOf = (call: ScopedCall, id: string | undefined = call.request.params.contactId) => {
    const contact = state.world.contacts.find((c) => c.id === id && visible(call, c));
    if (!contact) throw notFound("That contact");
    return contact;
  };
  const editable = (call: ScopedCall) => {
    const contact = contactOf(call);
    if (contact.visibility === "COMPANY" && contact.approval === "APPROVED") requireCapability(call, "contacts.approve");
    return contact;
  };
  const contactView = (call: ScopedCall, contact: ContactRecord) => {
    const details = detailsOf(call, contact);
    return {
      id: contact.id, displayName: contact.displayName, company: contact.company, roleTitle: details.roleTitle, phone: details.phone, notes: details.notes,
      emails: contact.emails.map((address) => ({ address })), hierarchyNodeId: details.hierarchyNodeId,
      visibility: contact.approval === "PENDING" ? ("PENDING_APPROVAL" as const) : contact.visibility, mine: details.ownerMembershipId === call.membership.id,
    };
  };
  const saveContact = (call: ScopedCall, contact: ContactRecord, request: z.output<typeof SaveContactRequest>) => {
    if (request.hierarchyNodeId) byId(booksOf(state, call).hierarchy, request.hierarchyNodeId, "That hierarchy level");
    if (!request.displayName.trim()) throw invalid("A contact needs a name");
    Object.assign(contact, { displayName: request.displayName.trim(), company: blank(request.company), emails: [...new Set(request.emails.map((e) => e.trim().toLowerCase()).filter(Boolean))] });
    const known = detailsOf(call, contact);
    booksOf(state, call).contactDetails.set(contact.id, { ...known, roleTitle: blank(request.roleTitle), phone: blank(request.phone), notes: blank(request.notes), hierarchyNodeId: request.hierarchyNodeId });
  };
  const fold = (call: ScopedCall, contactId: string, intoId: string) => {
    if (contactId === intoId) throw invalid("A contact cannot be merged into itself");
    const inOrganization = (id: string) => state.world.contacts.find((c) => c.id === id && c.organizationId === call.organization.id && c.approval !== "MERGED");
    const from = inOrganization(contactId);
    const into = inOrganization(intoId);
    if (!from || !into) throw notFound("That contact");
    mergeContact(state.world, booksOf(state, call), from, into);
  };
  const companyOf = (call: ScopedCall) => byId(booksOf(state, call).companies, call.request.params.companyId, "That company");
  // The visible contacts of each company, by its id or its name, in the list's order, worked out
  // once for a request.
  const contactsByCompany = (call: ScopedCall) => {
    const byKey = new Map<string, ContactRecord[]>();
    for (const contact of state.world.contacts) {
      if (!visible(call, contact)) continue;
      const { companyId } = detailsOf(call, contact);
      for (const key of [companyId === null ? null : `id ${companyId}`, contact.company === null ? null : `name ${contact.company}`]) {
        if (key !== null) byKey.set(key, [...(byKey.get(key) ?? []), contact]);
      }
    }
    return (company: CompanyRecord) => {
      const [byId = [], byName = []] = [byKey.get(`id ${company.id}`), byKey.get(`name ${company.name}`)];
      if (byName.length === 0) return byId;
      const named = new Set(byName);
      const alsoById = new Set(byId.filter((c) => !named.has(c)));
      return alsoById.size === 0 ? byName : state.world.contacts.filter((c) => named.has(c) || alsoById.has(c));
    };
  };
  const companyContacts = (call: ScopedCall, company: CompanyRecord) => contactsByCompany(call)(company);
  const companyViews = (call: ScopedCall) => {
    const contactsOf = contactsByCompany(call);
    const locations = new Map<string, number>();
    for (const { companyId } of booksOf(state, call).directoryLocations) if (companyId !== null) locations.set(companyId, (locations.get(companyId) ?? 0) + 1);
    return (company: CompanyRecord) => {
      const contacts = contactsOf(company);
      return { id: company.id, name: company.name, category: company.category, roles: company.roles, counts: { contacts: contacts.length, locations: locations.get(company.id) ?? 0, references: referenceIdsOf(call, contacts).size } };
    };
  };
  // The organisation's references that the mail to or from the contacts' addresses is linked to.
  const referenceIdsOf = (call: ScopedCall, contacts: readonly ContactRecord[]) => {
    const byAddress = messagesByAddress(state.world.messages);
    const references = referencesById(state.world.references);
    const ids = new Set<string>();
    for (const address of new Set(contacts.flatMap((c) => c.emails))) {
      for (const { referenceId } of byAddress.get(address) ?? []) {
        if (referenceId !== null && references.get(referenceId)?.some((r) => r.organizationId === call.organization.id)) ids.add(referenceId);
      }
    }
    return ids;
  };
  const referencesOf = (call: ScopedCall, contacts: readonly ContactRecord[]) => {
    const ids = referenceIdsOf(call, contacts);
    return state.world.references.filter((r) => ids.has(r.id));
  };

  api.scoped("GET", "/v1/contacts{?search,visibility}", "contacts", (call) => {
    const search = call.query.get("search")?.toLowerCase() ?? "";
    const visibility = call.query.get("visibility");
    return state.world.contacts
      .filter((c) => visible(call, c))
      .map((c) => contactView(call, c))
      .filter((c) => !visibility || c.visibility === visibility)
      .filter((c) => !search || `${c.displayName} ${c.company ?? ""} ${c.emails.map((e) => e.address).join(" ")}`.toLowerCase().includes(search))
      .sort((a, b) => a.displayName.localeCompare(b.displayName));
  });

  api.scoped("POST", "/v1/contacts", "createContact", (call) => {
    const request = bodyOf(SaveContactRequest, call.body);
    const contact: ContactRecord = { id: randomUUID(), organizationId: call.organization.id, displayName: "", company: null, emails: [], visibility: "PRIVATE", approval: "APPROVED" };
    booksOf(state, call).contactDetails.set(contact.id, { ...noDetails, ownerMembershipId: call.membership.id });
    saveContact(call, contact, request);
    // Sharing with the company goes through approval unless the author may approve.
    if (request.shareWithCompany) Object.assign(contact, { visibility: "COMPANY", approval: holds(call, "contacts.approve") ? "APPROVED" : "PENDING" });
    state.world.contacts.push(contact);
    return { id: contact.id };
  });

  api.scoped("PATCH", "/v1/contacts/{contactId}", "updateContact", (call) => saveContact(call, editable(call), bodyOf(SaveContactRequest, call.body)));

  api.scoped("DELETE", "/v1/contacts/{contactId}", "deleteContact", (call) => {
    const contact = editable(call);
    state.world.contacts = state.world.contacts.filter((c) => c !== contact);
    booksOf(state, call).contactDetails.delete(contact.id);
  });

  api.scoped("POST", "/v1/contacts/{contactId}/submit", "submitContact", (call) => {
    const contact = contactOf(call);
    if (detailsOf(call, contact).ownerMembershipId !== call.membership.id) throw new Refusal(403, "FORBIDDEN", "Only its author can share a contact");
    if (contact.visibility === "COMPANY") throw new Refusal(409, "ALREADY_SHARED", "That contact is shared already");
    Object.assign(contact, { visibility: "COMPANY", approval: "PENDING" });
  });

  api.scoped("GET", "/v1/contacts/suggest{?q}", "suggestPeople", (call) => {
    const q = (call.query.get("q") ?? "").trim().toLowerCase();
    if (q.length < 2) return [];
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    const seen = new Map<string, { name: string | null; address: string; company: string | null; messages: number }>();
    for (const message of state.world.messages) {
      if (!readable.has(message.mailboxId) || message.isOutbound || !message.fromAddress) continue;
      if (!`${message.fromName ?? ""} ${message.fromAddress}`.toLowerCase().includes(q)) continue;
      const entry = seen.get(message.fromAddress) ?? { name: message.fromName, address: message.fromAddress, company: state.world.contacts.find((c) => c.emails.includes(message.fromAddress ?? ""))?.company ?? null, messages: 0 };
      entry.messages += 1;
      seen.set(message.fromAddress, entry);
    }
    return [...seen.values()].sort((a, b) => b.messages - a.messages).slice(0, 10);
  });

  api.scoped("GET", "/v1/contacts/hierarchy", "contactHierarchy", (call) => {
    const contacts = state.world.contacts.filter((c) => visible(call, c));
    return booksOf(state, call).hierarchy.map((node) => ({ ...node, contactCount: contacts.filter((c) => detailsOf(call, c).hierarchyNodeId === node.id).length }));
  });

  api.scoped("POST", "/v1/contacts/hierarchy", "addContactLevel", (call) => {
    requireCapability(call, "contacts.approve");
    const { name, parentId } = bodyOf(z.object({ name: z.string().trim().min(1).max(120), parentId: z.guid().nullish() }), call.body);
    const hierarchy = booksOf(state, call).hierarchy;
    if (parentId) byId(hierarchy, parentId, "That hierarchy level");
    const id = randomUUID();
    hierarchy.push({ id, name, parentId: parentId ?? null });
    return { id };
  });

  api.scoped("DELETE", "/v1/contacts/hierarchy/{nodeId}", "removeContactLevel", (call) => {
    requireCapability(call, "contacts.approve");
    const books = booksOf(state, call);
    const node = removeById(books.hierarchy, call.request.params.nodeId, "That hierarchy level");
    for (const child of books.hierarchy) if (child.parentId === node.id) child.parentId = node.parentId;
    for (const details of books.contactDetails.values()) if (details.hierarchyNodeId === node.id) details.hierarchyNodeId = node.parentId;
  });

  api.scoped("GET", "/v1/contacts/pending", "pendingContacts", (call) => {
    requireCapability(call, "contacts.approve");
    return state.world.contacts
      .filter((c) => c.organizationId === call.organization.id && c.approval === "PENDING")
      .map((c) => ({ id: c.id, displayName: c.displayName, company: c.company, roleTitle: detailsOf(call, c).roleTitle, reason: "Submitted for the company directory" }));
  });

  api.scoped("POST", "/v1/contacts/pending/{contactId}", "decideContact", (call) => {
    requireCapability(call, "contacts.approve");
    const contact = state.world.contacts.find((c) => c.id === call.request.params.contactId && c.organizationId === call.organization.id && c.approval === "PENDING");
    if (!contact) throw notFound("That contact");
    const { approve, hierarchyNodeId } = bodyOf(z.object({ approve: z.boolean(), hierarchyNodeId: z.guid().nullish() }), call.body);
    const books = booksOf(state, call);
    if (hierarchyNodeId) byId(books.hierarchy, hierarchyNodeId, "That hierarchy level");
    Object.assign(contact, { approval: "APPROVED", visibility: approve ? "COMPANY" : "PRIVATE" });
    if (approve && hierarchyNodeId) books.contactDetails.set(contact.id, { ...detailsOf(call, contact), hierarchyNodeId });
  });

  api.scoped("GET", "/v1/contacts/merges", "contactMerges", (call) =>
    booksOf(state, call).contactMerges.filter((m) => !m.decided).map((m) => ({ id: m.id, reason: m.reason, confidence: m.confidence, contactId: m.contactId, intoId: m.intoId })),
  );

  api.scoped("POST", "/v1/contacts/merges/{mergeId}", "decideContactMerge", (call) => {
    requireCapability(call, "contacts.approve");
    const merge = byId(booksOf(state, call).contactMerges.filter((m) => !m.decided), call.request.params.mergeId, "That merge proposal");
    const { accept } = bodyOf(z.object({ accept: z.boolean() }), call.body);
    if (accept) fold(call, merge.contactId, merge.intoId);
    merge.decided = true;
  });

  api.scoped("GET", "/v1/directory/companies{?search,role}", "directoryCompanies", (call) => {
    const search = call.query.get("search")?.toLowerCase() ?? "";
    const role = call.query.get("role");
    return booksOf(state, call)
      .companies.filter((c) => c.status !== "ARCHIVED" && (!search || c.name.toLowerCase().includes(search)) && (!role || c.roles.includes(role as z.output<typeof CompanyRole>)))
      .map(companyViews(call));
  });

  api.scoped("GET", "/v1/directory/companies/{companyId}", "directoryCompany", (call) => companyViews(call)(companyOf(call)));

  api.scoped("GET", "/v1/directory/companies/{companyId}/workspace", "companyWorkspace", (call) => {
    const company = companyOf(call);
    const contacts = companyContacts(call, company);
    const books = booksOf(state, call);
    const payments = books.payments.filter((p) => p.counterpartyName === company.name || contacts.some((c) => c.id === p.counterpartyContactId));
    const money = new Map<string, { direction: "IN" | "OUT"; currency: string; count: number; settledMinor: number; openMinor: number; overdueMinor: number }>();
    const today = state.nowIso().slice(0, 10);
    for (const p of payments) {
      const row = money.get(`${p.direction}:${p.currency}`) ?? { direction: p.direction, currency: p.currency, count: 0, settledMinor: 0, openMinor: 0, overdueMinor: 0 };
      row.count += 1;
      if (p.status === "PAID") row.settledMinor += p.amountMinor;
      if (isOpenPayment(p.status)) row.openMinor += p.amountMinor;
      if (isOpenPayment(p.status) && p.dueDate && p.dueDate < today) row.overdueMinor += p.amountMinor;
      money.set(`${p.direction}:${p.currency}`, row);
    }
    const addresses = new Set(contacts.flatMap((c) => c.emails));
    const mail = state.world.messages.filter((m) => (m.fromAddress && addresses.has(m.fromAddress)) || m.toAddresses.some((a) => addresses.has(a)));
    return {
      ...company,
      contacts: contacts.map((c) => ({ id: c.id, displayName: c.displayName, roleTitle: detailsOf(call, c).roleTitle, email: c.emails[0] ?? null, phone: detailsOf(call, c).phone })),
      references: referencesOf(call, contacts).map((r) => ({ id: r.id, code: r.code, title: r.title, state: r.state })),
      money: [...money.values()],
      documents: books.financeDocuments.filter((d) => d.supplierName === company.name).map((d) => ({ id: d.id, docType: d.docType, documentNumber: d.documentNumber, issueDate: d.issueDate, filename: d.filename, totalMinor: d.totalMinor, currency: d.currency })),
      activity: mail.slice(0, 10).map((m) => ({ action: m.isOutbound ? "email.sent" : "email.received", actorLabel: m.fromName, at: m.sentAt })),
      communication: { lastHeardAt: mail.find((m) => !m.isOutbound)?.sentAt ?? null, ...replyTimes(mail, state.nowIso()) },
    };
  });

  api.scoped("GET", "/v1/directory/contacts/duplicates", "contactDuplicates", (call) => {
    const contacts = state.world.contacts.filter((c) => visible(call, c));
    // Only contacts that share a name or an address are compared, so a large directory is not
    // compared pair by pair; the pairs come in the list's order, as a pass over every pair gives.
    const sharing = new Map<string, Set<number>>();
    contacts.forEach((contact, index) => {
      for (const key of [`name ${contact.displayName.toLowerCase()}`, ...contact.emails.map((email) => `address ${email}`)]) {
        const group = sharing.get(key) ?? new Set<number>();
        sharing.set(key, group.add(index));
      }
    });
    const pairs = new Set<number>();
    for (const group of sharing.values()) {
      const members = [...group];
      members.forEach((a, at) => members.slice(at + 1).forEach((b) => pairs.add(a * contacts.length + b)));
    }
    return [...pairs]
      .sort((x, y) => x - y)
      .flatMap((pair) => {
        const a = contacts[Math.floor(pair / contacts.length)];
        const b = contacts[pair % contacts.length];
        if (!a || !b) return [];
        const reasons = [...(a.displayName.toLowerCase() === b.displayName.toLowerCase() ? ["same name"] : []), ...(a.emails.some((e) => b.emails.includes(e)) ? ["same address"] : [])];
        return [{ a: { id: a.id, name: a.displayName }, b: { id: b.id, name: b.displayName }, reasons }];
      });
  });

  api.scoped("POST", "/v1/directory/contacts/{contactId}/merge", "mergeContacts", (call) => {
    const { intoId } = bodyOf(z.object({ intoId: z.guid() }), call.body);
    fold(call, contactOf(call).id, contactOf(call, intoId).id);
  });

  api.scoped("POST", "/v1/directory/companies", "createDirectoryCompany", (call) => {
    requireModule(state, call, "crm", "create");
    const request = bodyOf(NewCompany, call.body);
    const books = booksOf(state, call);
    if (books.companies.some((c) => c.name.toLowerCase() === request.name.toLowerCase())) throw new Refusal(409, "COMPANY_EXISTS", "A company of that name exists already");
    const company: CompanyRecord = {
      id: randomUUID(), name: request.name, roles: request.roles, category: blank(request.category), country: blank(request.country)?.toUpperCase() ?? null, website: blank(request.website),
      legalName: null, taxId: null, billingEmail: null, paymentTerms: null, currency: null, notes: null, preference: null, status: "ACTIVE",
    };
    books.companies.push(company);
    return companyViews(call)(company);
  });

  api.scoped("PATCH", "/v1/directory/companies/{companyId}", "updateDirectoryCompany", (call) => {
    requireModule(state, call, "crm", "edit");
    const company = companyOf(call);
    const changes = bodyOf(CompanyChanges, call.body);
    for (const [field, value] of Object.entries(changes)) if (value !== undefined && field !== "phone") Object.assign(company, { [field]: typeof value === "string" ? blank(value) : value });
    if (!company.name) throw invalid("A company needs a name");
  });

  api.scoped("PATCH", "/v1/directory/contacts/{contactId}/company", "setContactCompany", (call) => {
    requireModule(state, call, "crm", "edit");
    const contact = contactOf(call);
    const { companyId } = bodyOf(z.object({ companyId: z.guid().nullable() }), call.body);
    const books = booksOf(state, call);
    const company = companyId ? byId(books.companies, companyId, "That company") : null;
    books.contactDetails.set(contact.id, { ...detailsOf(call, contact), companyId: company?.id ?? null });
    contact.company = company?.name ?? contact.company;
  });

  api.scoped("GET", "/v1/directory/locations{?search,companyId}", "directoryLocations", (call) => {
    const companyId = call.query.get("companyId");
    const search = call.query.get("search")?.toLowerCase() ?? "";
    return booksOf(state, call).directoryLocations.filter((l) => (!companyId || l.companyId === companyId) && (!search || `${l.name} ${l.city ?? ""}`.toLowerCase().includes(search)));
  });

  api.scoped("POST", "/v1/directory/locations", "createDirectoryLocation", (call) => {
    const request = bodyOf(SaveDirectoryLocationRequest, call.body);
    const books = booksOf(state, call);
    if (request.companyId) byId(books.companies, request.companyId, "That company");
    const id = randomUUID();
    books.directoryLocations.push({ id, name: request.name, kind: request.kind, companyId: request.companyId ?? null, city: blank(request.city), country: blank(request.country)?.toUpperCase() ?? null, addressLine1: blank(request.addressLine1), latitude: request.latitude ?? null, longitude: request.longitude ?? null });
    return { id };
  });

  api.scoped("PATCH", "/v1/directory/locations/{locationId}", "updateDirectoryLocation", (call) => {
    const books = booksOf(state, call);
    const location = byId(books.directoryLocations, call.request.params.locationId, "That location");
    const changes = bodyOf(SaveDirectoryLocationRequest.partial(), call.body);
    if (changes.companyId) byId(books.companies, changes.companyId, "That company");
    Object.assign(location, Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined)));
  });

}
