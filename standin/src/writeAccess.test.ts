import { isRead } from "@zarim/frontend/api/operation";
import { operationTable } from "@zarim/frontend/api/operations";
import { roleHasCapability, type Capability } from "@zarim/frontend/contract";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import type { StandinState } from "./state/store.js";
import { startHarness, type Harness } from "./testing/harness.js";
import { seededIds } from "./testing/seededIds.js";

// Every write of the client's operation table, made by the demo's member and by its owner: the
// member is refused in the envelope where the write needs a capability or role she lacks, and
// the owner is never refused for lack of rights. A write the table does not classify fails.

/**
 * Who may make a write: a capability, the owner or an admin by role, the person the item names
 * (recipient, organiser, approver; the seeded item is the owner's), the item's own author (the
 * case makes it the caller's first), or any member.
 */
type Need = Capability | "owner" | "admin" | "party" | "author" | "member";

type WriteName = keyof typeof operationTable;

interface Ids {
  /** A seeded identifier by the name of a path parameter. */
  id(name: string): string;
  /** The membership of a demo person. */
  member(person: keyof typeof demoIds.users): string;
  state: StandinState;
}

/** Who may make it, its body, and what the seed must hold first for the write to matter. */
type Write = readonly [need: Need, body?: (ids: Ids) => unknown, prepare?: (ids: Ids, caller: string) => void];

const books = (state: StandinState) => state.books(demoIds.organization);

/** The id of an item of the list other than `id`. */
const other = (items: readonly { id: string }[], id: string) => items.find((item) => item.id !== id)?.id ?? "";
const soon = (days: number) => new Date(Date.now() + days * 86_400_000).toISOString();
const day = (days: number) => soon(days).slice(0, 10);
const server = { imapHost: "imap.example.com", imapPort: 993, imapSecure: true, smtpHost: "smtp.example.com", smtpPort: 465, smtpSecure: true, username: "ops@example.com", password: "secret" };
const rule = (enabled: boolean) => ({ name: "Customs holds", enabled, mailboxId: null, conditions: { keywords: ["customs"], requireAll: false }, actions: [{ type: "tag", labels: ["customs"] }], mode: "SAFE", useAiMatching: false });
const contact = { displayName: "Ines Varga", company: null, roleTitle: null, phone: null, notes: null, emails: ["ines@varga.example"], hierarchyNodeId: null, shareWithCompany: false };
const payment = { direction: "OUT", title: "Pallet repair", amountMinor: 4200, currency: "EUR" };
const pngBase64 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

const writes: Partial<Record<WriteName, Write>> = {
  setAbsence: ["member", () => ({ from: day(3), to: day(5), delegateMembershipId: null })],
  changeRole: ["owner", () => ({ role: "ADMIN" })],
  removeMember: ["members.manage"],
  createMember: ["members.create", () => ({ localName: "new.person", displayName: "New Person", role: "MEMBER", temporaryPassword: "first password" })],
  setWorkspacePrefix: ["members.create", () => ({ prefix: "lhx" })],
  resetMemberPassword: ["members.manage", () => ({ temporaryPassword: "another password" })],
  changePassword: ["member", () => ({ newPassword: "a new long password 1" })],
  createDepartment: ["admin", () => ({ name: "Warehouse", description: null })],
  updateDepartment: ["admin", () => ({ name: "Warehouse" })],
  setDepartmentMembers: ["admin", ({ member }) => ({ membershipIds: [member("priya")] })],
  setModuleEnabled: ["admin", () => ({ enabled: true })],
  assignModule: ["admin", ({ member }) => ({ membershipId: member("priya"), moduleKey: "finance", grant: true })],
  saveSettingsPreferences: ["member", () => ({ locale: "en-GB" })],
  renameWorkspace: ["owner", () => ({ name: "Lindqvist Hale Freight" })],
  setBrandLogo: ["mailbox.grant", () => ({ contentBase64: pngBase64, mimeType: "image/png" })],
  removeBrandLogo: ["mailbox.grant"],
  startOauth: ["mailbox.connect", () => ({ provider: "GMAIL" })],
  connectMailbox: ["mailbox.connect", () => ({ address: "sales@lindqvisthale.example", displayName: "Sales", kind: "SHARED", provider: "IMAP", imap: server })],
  disconnectMailbox: ["mailbox.connect"],
  reconnectMailbox: ["mailbox.connect", () => server],
  syncMailbox: ["member"],
  setAiWindow: ["ai.change_caps", () => ({ windowDays: 90 })],
  setPermission: ["mailbox.grant", ({ id, member }) => ({ membershipId: member("elena"), mailboxId: id("mailboxId"), level: "READ" })],
  createFolder: ["member", ({ id }) => ({ mailboxId: id("mailboxId"), path: "Customs" })],
  renameFolder: ["member", () => ({ path: "Customs holds" })],
  deleteFolder: ["member"],
  connectorSession: ["member", () => ({ device: "Desk PC" })],
  prefetchBodies: ["member", ({ id }) => ({ emailIds: [id("messageId")] })],
  setRead: ["member", ({ id }) => ({ emailIds: [id("messageId")], read: true })],
  setStarred: ["member", ({ id }) => ({ emailIds: [id("messageId")], starred: true })],
  moveMessages: ["member", ({ id }) => ({ emailIds: [id("messageId")], folderId: id("folderId") })],
  allowRemoteContent: ["member", () => ({ senderAddress: "karin@nordvik.example" })],
  send: ["mail.send", ({ id }) => ({ mailboxId: id("mailboxId"), to: ["karin@nordvik.example"], subject: "Pickup", bodyText: "Thursday works." })],
  cancelSend: ["member"],
  retrySend: ["member"],
  markReplying: ["member"],
  assignThread: ["member", ({ member }) => ({ membershipId: member("priya") })],
  keepAttachment: ["member"],
  rsvp: ["member", () => ({ response: "ACCEPTED" })],
  deleteFile: ["member"],
  renameFile: ["member", () => ({ filename: "Renamed.pdf" })],
  demoteFile: ["member"],
  saveTemplate: ["admin", () => ({ id: null, name: "Delivery note", kind: "HTML", contentHtml: "<p>{{reference}}</p>", fields: [] })],
  archiveTemplate: ["admin", () => ({ archived: true })],
  recordGenerated: ["member", ({ id }) => ({ templateId: id("templateId"), name: "Delivery note", values: {}, prefilledFields: [], outputFileId: id("fileId"), referenceId: null })],
  saveDocumentPreset: ["admin", ({ id }) => ({ id: null, templateId: id("templateId"), groupName: "Provider", name: "Rotterdam desk", values: {}, imageFileId: null })],
  archiveDocumentPreset: ["admin"],
  createReference: ["work.write", () => ({ title: "Hollis Outdoor, spring order" })],
  updateReference: ["work.write", () => ({ title: "Hollis Outdoor, renamed" })],
  linkEmails: ["work.write", ({ id }) => ({ emailIds: [id("messageId")] })],
  unlinkEmail: ["work.write", ({ id }) => ({ emailId: id("messageId") })],
  mergeReferences: ["work.write", ({ id, state }) => ({ sourceReferenceId: id("referenceId"), targetReferenceId: other(state.world.references, id("referenceId")) })],
  undoMerge: ["work.write"],
  splitReference: ["work.write", ({ id }) => ({ emailIds: [id("messageId")], newTitle: "Split off" })],
  addExternalId: ["work.write", () => ({ value: "PO-7781", kind: "PO" })],
  proposeReferenceFromCode: ["work.write", () => ({ code: "LHF-99999" })],
  refreshReferenceMemory: ["work.write"],
  pinReferenceFile: ["work.write", () => ({ pinned: true })],
  deleteReference: ["work.write"],
  removeReferenceCode: ["work.write"],
  addReferenceCode: ["work.write", () => ({ value: "PO-7782", kind: "PO" })],
  createTodo: ["work.write", () => ({ title: "Call the carrier" })],
  deleteTodo: ["work.write"],
  updateTodo: ["work.write", () => ({ title: "Call the carrier again" })],
  claimTodo: ["work.write"],
  bulkTodos: ["work.write", ({ id }) => ({ todoIds: [id("todoId")], action: "done" })],
  decideSuggestionsBatch: ["work.write", ({ id }) => ({ suggestionIds: [id("suggestionId")], decision: "REJECT" })],
  decideSuggestion: ["work.write", () => ({ decision: "REJECT" })],
  createRequest: ["member", ({ member }) => ({ recipientMembershipId: member("tomas"), title: "Check the customs papers", body: "For the Hollis order", dueAt: soon(2) })],
  decideRequest: ["party", () => ({ state: "DONE", note: null })],
  startChat: ["member", ({ member }) => ({ withMembershipIds: [member("tomas")], subject: "Reefer booking" })],
  sendChat: ["member", () => ({ body: "On my way" })],
  createHandover: ["member", ({ member }) => ({ delegateMembershipId: member("tomas"), absentFrom: day(3), absentTo: day(5), todoIds: [], referenceIds: [] })],
  ask: ["member", () => ({ question: "When is the Nordvik timber due?" })],
  rateAnswer: ["member", () => ({ helpful: true })],
  createCalendarEvent: ["member", () => ({ title: "Carrier call", startsAt: soon(1) })],
  updateCalendarEvent: ["admin", () => ({ title: "Carrier call, moved" })],
  cancelCalendarEvent: ["admin"],
  respondToCalendarEvent: ["member", () => ({ response: "ACCEPTED" })],
  updateActivitySettings: ["owner", () => ({ workMetricsEnabled: true })],
  acknowledgeActivityNotice: ["member"],
  managementCreateRecord: ["member", () => ({ objectKey: "customer", title: "Fjord Seafood AS" })],
  managementUpdateRecord: ["member", () => ({ title: "Fjord Seafood ASA" })],
  managementDeleteRecord: ["member"],
  managementLink: ["member", ({ id }) => ({ kind: "REFERENCE", id: id("referenceId") })],
  managementUnlink: ["member"],
  managementCreateObject: ["admin", () => ({ key: "vessel", nameSingular: "Vessel", namePlural: "Vessels" })],
  managementAddField: ["admin", () => ({ key: "flag", label: "Flag", kind: "TEXT" })],
  managementDeleteField: ["admin"],
  managementImportBegin: ["member", () => ({ objectKey: "customer", filename: "customers.csv", content: "Name\nFjord Seafood AS\n" })],
  managementImportMapping: ["member", () => ({ mapping: { Name: "title" } })],
  managementImportProcess: ["member"],
  managementImportApply: ["member"],
  managementDecideReview: ["member", () => ({ decision: "REJECT", note: null, latencyMs: null })],
  managementScan: ["member"],
  managementSaveView: ["admin", () => ({ name: "Norwegian customers", scope: "ORGANIZATION", kind: "TABLE", filters: { search: "AS" } })],
  managementDeleteView: ["admin"],
  applyPack: ["admin"],
  createPeluTable: ["admin", () => ({ name: "Rates", columns: [{ key: "lane", label: "Lane", kind: "TEXT" }], keyColumns: ["lane"] })],
  setBusinessAccess: ["admin", ({ id }) => ({ departmentId: id("areaId"), moduleKey: "finance", level: "VIEW" })],
  setPersonOverride: ["admin", () => ({ capability: "finance.view", effect: "GRANT", reason: "Covers month end" })],
  saveBusinessRole: ["admin", () => ({ name: "Buyer", description: null, capabilities: [] })],
  deleteBusinessRole: ["admin"],
  setPersonRoles: ["admin", ({ id }) => ({ roleIds: [id("roleId")] })],
  saveLocation: ["admin", () => ({ name: "Hamburg desk", country: "DE" })],
  archiveLocation: ["admin"],
  saveBusinessProfile: ["admin", () => ({ description: "Freight forwarding", industry: "logistics" })],
  saveTerminology: ["admin", () => ({ entries: [{ entityKey: "customer", singular: "Shipper", plural: "Shippers" }] })],
  applyBlueprint: ["admin", () => ({})],
  saveArea: ["admin", () => ({ name: "Purchasing" })],
  archiveArea: ["admin"],
  setAreaPeople: ["admin", ({ member }) => ({ membershipIds: [member("priya")] })],
  recordAbsence: ["member", () => ({ kind: "HOLIDAY", from: day(10), to: day(12), note: null })],
  removeAbsence: ["admin"],
  saveLegalEntity: ["admin", () => ({ name: "Lindqvist Hale Freight AB" })],
  saveOrgUnit: ["admin", () => ({ name: "Customs desk", kind: "TEAM" })],
  archiveOrgUnit: ["admin", () => ({ archived: true })],
  setUnitManager: ["admin", ({ id }) => ({ employmentId: id("employmentId") })],
  savePosition: ["admin", () => ({ name: "Customs clerk" })],
  archivePosition: ["admin", () => ({ archived: true })],
  saveEmployment: ["admin", () => ({})],
  addSecondaryUnit: ["admin", ({ id, state }) => ({ orgUnitId: other(books(state).units, books(state).employments.find((e) => e.employmentId === id("employmentId"))?.primaryOrgUnitId ?? "") })],
  removeSecondaryUnit: ["admin"],
  createPortal: ["admin", () => ({ name: "Our portal", slug: "our-portal" })],
  updatePortal: ["admin", () => ({})],
  setPortalModule: ["admin", () => ({ moduleKey: "documents", enabled: true })],
  addPortalRelationship: ["admin", ({ id }) => ({ companyId: id("companyId"), relationshipType: "CUSTOMER" })],
  createPortalAccount: ["admin", ({ id }) => ({ relationshipId: id("relationshipId"), email: "ann@example.com", displayName: "Ann", password: "long enough" })],
  setPortalAccountStatus: ["admin", () => ({ status: "REVOKED" })],
  sharePortalObject: ["admin", ({ id }) => ({ relationshipId: id("relationshipId"), targetKind: "REFERENCE", targetId: id("referenceId") })],
  revokePortalShare: ["admin"],
  addPortalDomain: ["admin", () => ({ hostname: "portal.lindqvisthale.example" })],
  verifyPortalDomain: ["admin", () => ({})],
  removePortalDomain: ["admin"],
  createPayment: ["member", () => payment],
  updatePayment: ["member", () => ({ title: "Pallet repair, two pallets" })],
  confirmPayment: ["member"],
  sendPayments: ["member", ({ id }) => ({ paymentIds: [id("paymentId")] })],
  decidePaymentApproval: ["admin", () => ({ approve: true, reason: null })],
  setPaymentStatus: ["member", () => ({ status: "NEEDS_INFO", note: "Missing supplier bank details" })],
  markPaymentPaid: ["member", () => ({ paidOn: day(0) })],
  commentOnPayment: ["member", () => ({ body: "Bank details arrived" })],
  attachPaymentDocument: ["member", ({ id }) => ({ role: "INVOICE", fileId: id("fileId") })],
  detachPaymentDocument: ["member"],
  createPaymentPlan: ["member", () => ({ title: "Deposit and balance", direction: "OUT", currency: "EUR", installments: [{ label: "Deposit", amountMinor: 1000, dueDate: day(7) }] })],
  checkPaymentAgainstContract: ["member", () => ({})],
  setPaymentRoute: ["admin", ({ id }) => ({ direction: "OUT", kind: "SUPPLIER", departmentId: id("departmentId") })],
  clearPaymentRoute: ["admin"],
  setPaymentApprovalRule: ["admin", () => ({ direction: "OUT", kind: null, thresholdMinor: 500_000, currency: "EUR", approverKind: "OWNER" })],
  deletePaymentApprovalRule: ["admin"],
  claimInvoiceNumber: ["member"],
  financeExtractConfirm: ["member", ({ id }) => ({ fileId: id("fileId"), direction: "IN", title: "Kessler invoice", amountMinor: 312_500, currency: "EUR" })],
  createPaymentBatch: ["member", ({ id }) => ({ name: "Week 12", paymentIds: [id("paymentId")], columns: ["payee", "amount"] })],
  markBatchPaid: ["member", () => ({ paidOn: day(0) })],
  returnBatchToQueue: ["member", ({ id, state }) => ({ paymentIds: books(state).batches.find((b) => b.id === id("batchId"))?.paymentIds.slice(0, 1) })],
  cancelPaymentBatch: ["member"],
  decideApproval: ["party", () => ({ decision: "APPROVE", reason: null })],
  delegateApproval: ["party", ({ member }) => ({ toMembershipId: member("tomas"), reason: null })],
  cancelApproval: ["member"],
  saveApprovalPolicy: ["admin", () => ({ name: "Large spend", appliesTo: "SPEND", steps: [] })],
  deleteApprovalPolicy: ["admin"],
  saveCatalogueItem: ["admin", () => ({ itemId: null, kind: "PRODUCT", name: "Euro pallet", unitPriceMinor: 1200 })],
  createPurchaseOrder: ["member", () => ({ currency: "EUR", lines: [{ description: "Euro pallets", quantity: 10, unitPriceMinor: 1200 }] })],
  updatePurchaseOrder: ["member", () => ({ currency: "EUR", lines: [{ description: "Euro pallets", quantity: 12, unitPriceMinor: 1200 }] })],
  setPurchaseOrderState: ["admin", () => ({ state: "APPROVED" })],
  createContact: ["member", () => contact],
  updateContact: ["contacts.approve", () => ({ ...contact, displayName: "Ines Varga-Kovacs" })],
  deleteContact: ["contacts.approve"],
  submitContact: [
    "author",
    undefined,
    ({ id, state }, caller) => {
      const details = books(state).contactDetails.get(id("contactId"));
      if (details) details.ownerMembershipId = caller;
    },
  ],
  addContactLevel: ["contacts.approve", () => ({ name: "Carriers", parentId: null })],
  removeContactLevel: ["contacts.approve"],
  decideContact: ["contacts.approve", () => ({ approve: true, hierarchyNodeId: null })],
  decideContactMerge: ["contacts.approve", () => ({ accept: false })],
  mergeContacts: ["member", ({ id, state }) => ({ intoId: other(state.world.contacts.filter((c) => c.organizationId === demoIds.organization && c.visibility === "COMPANY"), id("contactId")) })],
  createDirectoryCompany: ["member", () => ({ name: "Aurora Packaging Oy" })],
  updateDirectoryCompany: ["member", () => ({ notes: "Pays on time" })],
  setContactCompany: ["member", ({ id }) => ({ companyId: id("companyId") })],
  createDirectoryLocation: ["member", () => ({ name: "Harbour hotel", kind: "Hotel" })],
  updateDirectoryLocation: ["member", () => ({ name: "Harbour hotel annex" })],
  createRule: ["rules.activate", () => rule(true)],
  updateRule: ["rules.activate", () => rule(false)],
  setRuleEnabled: ["rules.activate", () => ({ enabled: false })],
  reorderRules: [
    "rules.activate",
    ({ state }) => ({ ruleIds: books(state).rules.map((r) => r.id).reverse() }),
    ({ state }) => books(state).rules.forEach((r) => (r.enabled = true)),
  ],
  deleteRule: ["rules.activate"],
  decideRuleRun: ["rules.activate", () => ({ approve: false })],
  saveSignature: ["admin", () => ({ id: null, name: "Operations", contentHtml: "<p>{{name}}</p>", mailboxId: null, useFor: "both", isDefault: false, allowPersonalLine: true, legalDisclaimer: null })],
  deleteSignature: ["admin"],
  setPersonalSignatureLine: ["member", () => ({ personalLine: "Direct +46 31 555 0101" })],
  setNotificationPreferences: ["member", () => ({ quietFrom: null, quietTo: null })],
  setMailboxNotifications: ["member", () => ({ osEnabled: false })],
  setSyncFailureEmail: ["member", () => ({ minutes: 30 })],
  markNotificationsRead: ["member", () => ({ ids: null })],
  markNotificationsDelivered: ["member", () => ({ ids: [] })],
  requestAllowance: ["member", () => ({ credits: 200, reason: null })],
  decideAllowanceRequest: ["ai.change_caps", () => ({ approve: false, credits: null })],
  updateAiPolicy: ["ai.change_caps", () => ({ draftingEnabled: false })],
  raiseSupportTicket: ["member", () => ({ kind: "QUESTION", subject: "Exports", body: "Where do payment exports go?", clientVersion: "0.2.1", platform: "test" })],
  openSupportSession: ["members.manage", () => ({ username: "support.anna", password: "support password", reason: "Sync stalls", minutes: 30 })],
  endSupportSession: ["members.manage"],
};

/** Whether the demo's member, with the role table's capabilities, is refused the write. */
function memberRefused(need: Need): boolean {
  if (need === "member" || need === "author") return false;
  if (need === "owner" || need === "admin" || need === "party") return true;
  return !roleHasCapability("MEMBER", need);
}

const writeRows = Object.entries(operationTable).filter(([, row]) => !isRead(row));

type Person = keyof typeof demoIds.users;

let harness: Harness;
const tokens: Partial<Record<Person, string>> = {};

beforeAll(async () => {
  harness = await startHarness();
  for (const person of ["mira", "tomas", "priya"] as const) tokens[person] = await harness.signIn(`lhf-${person}`);
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

/** Makes the write as the person, with the seeded ids and the row's body. */
async function make(name: string, person: Person) {
  const row = operationTable[name as WriteName];
  const state = harness.standin.state;
  const seeded = seededIds(state);
  const ids: Ids = {
    id: (param) => seeded(param, name),
    member: (who) => state.world.memberships.find((m) => m.userId === demoIds.users[who] && m.organizationId === demoIds.organization)?.id ?? "",
    state,
  };
  writes[name as WriteName]?.[2]?.(ids, ids.member(person));
  const path = row.path.replace(/\{(\w+)\}/g, (_whole, param: string) => encodeURIComponent(ids.id(param)));
  const body = writes[name as WriteName]?.[1]?.(ids);
  return harness.api(path, { method: row.method, token: tokens[person] ?? null, organization: demoIds.organization, ...(body === undefined ? {} : { body }) });
}

test("every write of the client says who may make it", () => {
  expect(writeRows.map(([name]) => name).filter((name) => !(name in writes))).toEqual([]);
});

describe.each(writeRows.filter(([name]) => name in writes))("%s", (name) => {
  const need = writes[name as WriteName]?.[0] ?? "member";

  test(memberRefused(need) ? `the member is refused (${need})` : "the member is not refused", async () => {
    const answer = await make(name, "priya");
    if (memberRefused(need)) expect(answer, JSON.stringify(answer.body)).toMatchObject({ status: 403, body: { error: { code: "FORBIDDEN" } } });
    else expect(answer.status, JSON.stringify(answer.body)).not.toBe(403);
  });

  // The body passes the contract too, so a member's refusal is about rights and not about the body.
  test("the owner is not refused", async () => {
    const answer = await make(name, "mira");
    expect(answer.status, JSON.stringify(answer.body)).not.toBe(403);
    expect(answer.status, JSON.stringify(answer.body)).not.toBe(422);
  });
});

describe("where the item decides", () => {
  const membership = (person: Person) => harness.standin.state.world.memberships.find((m) => m.userId === demoIds.users[person] && m.organizationId === demoIds.organization);
  const as = (person: Person, method: string, path: string, body?: unknown) => harness.api(path, { method, token: tokens[person] ?? null, organization: demoIds.organization, ...(body === undefined ? {} : { body }) });
  const newLogin = (role: string) => ({ localName: "new.admin", displayName: "New Admin", role, temporaryPassword: "first password" });

  const cases: [string, Person, string, () => string, unknown, number][] = [
    ["an admin appoints an admin", "tomas", "PATCH", () => `/v1/members/${membership("priya")?.id}`, { role: "ADMIN" }, 403],
    ["an admin removes an admin", "tomas", "DELETE", () => `/v1/members/${membership("elena")?.id}`, undefined, 403],
    ["an admin removes a member", "tomas", "DELETE", () => `/v1/members/${membership("priya")?.id}`, undefined, 200],
    ["the owner removes an admin", "mira", "DELETE", () => `/v1/members/${membership("elena")?.id}`, undefined, 200],
    ["an admin makes an admin login", "tomas", "POST", () => "/v1/members", newLogin("ADMIN"), 403],
    ["an admin makes a member login with a delegated capability", "tomas", "POST", () => "/v1/members", newLogin("MEMBER"), 200],
    ["the owner makes an admin login", "mira", "POST", () => "/v1/members", newLogin("ADMIN"), 200],
  ];

  test.each(cases)("%s", async (_case, person, method, path, body, status) => {
    // A second admin, and an admin to whom the owner has handed the creation of logins.
    const [admin, other] = [membership("tomas"), membership("elena")];
    if (admin) admin.capabilities = ["members.manage", "members.create"];
    if (other) other.role = "ADMIN";
    const answer = await as(person, method, path(), body);
    expect(answer.status, JSON.stringify(answer.body)).toBe(status);
  });

  test("moving a paused rule is a proposal; moving a rule that is on past another one that is on is not", async () => {
    const rules = books(harness.standin.state).rules;
    const reversed = () => ({ ruleIds: [...rules].sort((a, b) => b.position - a.position).map((r) => r.id) });
    expect((await as("priya", "POST", "/v1/rules/reorder", reversed())).status).toBe(204);
    for (const rule of rules) rule.enabled = true;
    expect((await as("priya", "POST", "/v1/rules/reorder", reversed())).status).toBe(403);
  });
});
