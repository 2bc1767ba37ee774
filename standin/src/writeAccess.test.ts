import { isRead } from "@zarim/frontend/api/operation";
import { operationTable } from "@zarim/frontend/api/operations";
import { AccessLevel, OwnerReservedCapabilities, roleHasCapability, type Capability, type MailboxAccessLevel, type Role } from "@zarim/frontend/contract";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import type { StandinState } from "./state/store.js";
import { startHarness, type Harness } from "./testing/harness.js";
import { seededIds } from "./testing/seededIds.js";

// Every write of the client's operation table, made as each kind of person the service knows: the
// owner, an admin, an admin the owner handed every delegable capability, a member whose departments
// reach operations and documents, and a member whose departments reach finance and who only reads
// the operations mailbox. Who may make each write comes from the rules of the service, not from
// what the stand-in does: the role table and the owner's delegations, the Business modules a
// person's access reaches, and the mailbox levels. A write the table does not classify fails.

/**
 * What a write needs: a workspace capability; the owner or an admin by role; to be the person the
 * item names (recipient, organiser, approver; the seeded item is the owner's); to be the item's own
 * author (the case makes the caller the author first); a module's capability in the Business
 * workspace, named by the module and what it lets one do (see, add new records, change what is
 * there, decide, export and administer); a level on the seeded mailbox (operations), or that level
 * unless one wrote the item; or nothing beyond membership.
 */
type Need =
  | Capability
  | "owner"
  | "admin"
  | "party"
  | "author"
  | "member"
  | `module:${string}`
  | `mailbox:${MailboxAccessLevel}`
  | `mailbox:${MailboxAccessLevel} or author`;

type WriteName = keyof typeof operationTable;

interface Ids {
  /** A seeded identifier by the name of a path parameter. */
  id(name: string): string;
  /** The membership of a demo person. */
  member(person: keyof typeof demoIds.users): string;
  state: StandinState;
}

/** Who may make it, its body, and what the seed must hold first for the write to matter. */
type Write = readonly [need: Need | readonly Need[], body?: (ids: Ids) => unknown, prepare?: (ids: Ids, caller: string) => void];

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
  syncMailbox: ["mailbox:READ"],
  setAiWindow: ["ai.change_caps", () => ({ windowDays: 90 })],
  setPermission: ["mailbox.grant", ({ id, member }) => ({ membershipId: member("elena"), mailboxId: id("mailboxId"), level: "READ" })],
  createFolder: ["mailbox:FULL", ({ id }) => ({ mailboxId: id("mailboxId"), path: "Customs" })],
  renameFolder: ["mailbox:FULL", () => ({ path: "Customs holds" })],
  deleteFolder: ["mailbox:FULL"],
  connectorSession: ["member", () => ({ device: "Desk PC" })],
  prefetchBodies: ["member", ({ id }) => ({ emailIds: [id("messageId")] })],
  setRead: ["member", ({ id }) => ({ emailIds: [id("messageId")], read: true })],
  setStarred: ["member", ({ id }) => ({ emailIds: [id("messageId")], starred: true })],
  moveMessages: ["mailbox:FULL", ({ id }) => ({ emailIds: [id("messageId")], folderId: id("folderId") })],
  allowRemoteContent: ["member", () => ({ senderAddress: "karin@nordvik.example" })],
  send: [["mail.send", "mailbox:FULL"], ({ id }) => ({ mailboxId: id("mailboxId"), to: ["karin@nordvik.example"], subject: "Pickup", bodyText: "Thursday works." })],
  cancelSend: ["mailbox:FULL or author"],
  retrySend: ["mailbox:FULL"],
  markReplying: ["member"],
  assignThread: ["member", ({ member }) => ({ membershipId: member("priya") })],
  keepAttachment: ["member"],
  rsvp: ["mailbox:FULL", () => ({ response: "ACCEPTED" })],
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
  sharePortalObject: [
    "admin",
    ({ id }) => ({ relationshipId: id("relationshipId"), targetKind: "REFERENCE", targetId: id("referenceId") }),
    // One thing is shared with a client once: each caller shares it afresh.
    ({ id, state }) => {
      const { portal } = books(state);
      portal.shares = portal.shares.filter((share) => share.target_id !== id("referenceId"));
    },
  ],
  revokePortalShare: ["admin"],
  addPortalDomain: ["admin", () => ({ hostname: "portal.lindqvisthale.example" })],
  verifyPortalDomain: ["admin", () => ({})],
  removePortalDomain: ["admin"],
  createPayment: ["member", () => payment],
  updatePayment: ["module:finance.edit", () => ({ title: "Pallet repair, two pallets" })],
  confirmPayment: ["module:finance.edit"],
  sendPayments: ["module:finance.edit", ({ id }) => ({ paymentIds: [id("paymentId")] })],
  decidePaymentApproval: ["admin", () => ({ approve: true, reason: null })],
  setPaymentStatus: ["module:finance.edit", () => ({ status: "NEEDS_INFO", note: "Missing supplier bank details" })],
  markPaymentPaid: ["module:finance.edit", () => ({ paidOn: day(0) })],
  commentOnPayment: ["module:finance.edit", () => ({ body: "Bank details arrived" })],
  attachPaymentDocument: ["module:finance.edit", ({ id }) => ({ role: "INVOICE", fileId: id("fileId") })],
  detachPaymentDocument: ["module:finance.edit"],
  createPaymentPlan: ["module:finance.create", () => ({ title: "Deposit and balance", direction: "OUT", currency: "EUR", installments: [{ label: "Deposit", amountMinor: 1000, dueDate: day(7) }] })],
  checkPaymentAgainstContract: ["module:finance.edit", () => ({})],
  setPaymentRoute: ["admin", ({ id }) => ({ direction: "OUT", kind: "SUPPLIER", departmentId: id("departmentId") })],
  clearPaymentRoute: ["admin"],
  setPaymentApprovalRule: ["admin", () => ({ direction: "OUT", kind: null, thresholdMinor: 500_000, currency: "EUR", approverKind: "OWNER" })],
  deletePaymentApprovalRule: ["admin"],
  claimInvoiceNumber: ["module:finance.create"],
  financeExtractConfirm: ["member", ({ id }) => ({ fileId: id("fileId"), direction: "IN", title: "Kessler invoice", amountMinor: 312_500, currency: "EUR" })],
  createPaymentBatch: ["module:finance.create", ({ id }) => ({ name: "Week 12", paymentIds: [id("paymentId")], columns: ["payee", "amount"] })],
  markBatchPaid: ["module:finance.edit", () => ({ paidOn: day(0) })],
  returnBatchToQueue: ["module:finance.edit", ({ id, state }) => ({ paymentIds: books(state).batches.find((b) => b.id === id("batchId"))?.paymentIds.slice(0, 1) })],
  cancelPaymentBatch: ["module:finance.edit"],
  decideApproval: ["party", () => ({ decision: "APPROVE", reason: null })],
  delegateApproval: ["party", ({ member }) => ({ toMembershipId: member("tomas"), reason: null })],
  cancelApproval: ["module:approvals.edit"],
  saveApprovalPolicy: ["admin", () => ({ name: "Large spend", appliesTo: "SPEND", steps: [] })],
  deleteApprovalPolicy: ["admin"],
  saveCatalogueItem: ["admin", () => ({ itemId: null, kind: "PRODUCT", name: "Euro pallet", unitPriceMinor: 1200 })],
  createPurchaseOrder: ["module:purchasing.create", () => ({ currency: "EUR", lines: [{ description: "Euro pallets", quantity: 10, unitPriceMinor: 1200 }] })],
  updatePurchaseOrder: ["module:purchasing.edit", () => ({ currency: "EUR", lines: [{ description: "Euro pallets", quantity: 12, unitPriceMinor: 1200 }] })],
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
  createDirectoryCompany: ["module:crm.create", () => ({ name: "Aurora Packaging Oy" })],
  updateDirectoryCompany: ["module:crm.edit", () => ({ notes: "Pays on time" })],
  setContactCompany: ["module:crm.edit", ({ id }) => ({ companyId: id("companyId") })],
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

const writeRows = Object.entries(operationTable).filter(([, row]) => !isRead(row));

type Person = keyof typeof demoIds.users;

/** A kind of caller: who signs in and what the service's rules give them. */
interface Caller {
  person: Person;
  role: Role;
  /** The level their departments hold on each Business module they reach; owners and admins reach every one. */
  modules: Partial<Record<string, AccessLevel>>;
  /** Their level on the operations mailbox. */
  mailbox: MailboxAccessLevel;
  /** Whether the owner handed them every capability the owner may hand out. */
  delegated?: true;
}

const callers: Record<string, Caller> = {
  "the owner": { person: "mira", role: "OWNER", modules: {}, mailbox: "MANAGE" },
  "an admin": { person: "tomas", role: "ADMIN", modules: {}, mailbox: "MANAGE" },
  "an admin with every delegation": { person: "tomas", role: "ADMIN", modules: {}, mailbox: "MANAGE", delegated: true },
  "a member in operations": { person: "priya", role: "MEMBER", modules: { operations: "EDIT", documents: "EDIT" }, mailbox: "FULL" },
  "a member in finance who only reads the operations mailbox": { person: "jonas", role: "MEMBER", modules: { finance: "ADMIN", approvals: "VIEW" }, mailbox: "READ" },
};

const delegable: readonly string[] = OwnerReservedCapabilities.filter((capability) => capability !== "org.transfer");
const mailboxLevels: readonly MailboxAccessLevel[] = ["NONE", "READ", "FULL", "MANAGE"];
/**
 * The lowest access level that lets one do each thing in a module. A level holds everything the
 * levels below it hold, so every level from that one up does it too.
 */
const lowestLevel: Record<string, AccessLevel> = { view: "VIEW", create: "CREATE", edit: "EDIT", approve: "APPROVE", manage: "MANAGE" };
const carries = (level: AccessLevel | undefined, action: string) => level !== undefined && AccessLevel.options.indexOf(level) >= AccessLevel.options.indexOf(lowestLevel[action] ?? "ADMIN");
/** Who wrote the seeded outbox item. */
const outboxAuthor: Person = "priya";

function allowed(need: Need, caller: Caller): boolean {
  if (need === "member" || need === "author") return true;
  if (need === "owner" || need === "party") return caller.role === "OWNER";
  if (need === "admin") return caller.role !== "MEMBER";
  if (need.startsWith("module:")) {
    const [moduleKey = "", action = ""] = need.slice("module:".length).split(".");
    return caller.role !== "MEMBER" || carries(caller.modules[moduleKey], action);
  }
  if (need.startsWith("mailbox:")) {
    const [level = "", orAuthor] = need.slice("mailbox:".length).split(" or ");
    return mailboxLevels.indexOf(caller.mailbox) >= mailboxLevels.indexOf(level as MailboxAccessLevel) || (orAuthor !== undefined && caller.person === outboxAuthor);
  }
  return roleHasCapability(caller.role, need) || (caller.delegated === true && delegable.includes(need));
}

const needsOf = (name: string): readonly Need[] => [writes[name as WriteName]?.[0] ?? "member"].flat();

let harness: Harness;
const tokens: Partial<Record<Person, string>> = {};

beforeAll(async () => {
  harness = await startHarness();
  for (const person of ["mira", "tomas", "priya", "jonas"] as const) tokens[person] = await harness.signIn(`lhf-${person}`);
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const membershipOf = (person: Person) => harness.standin.state.world.memberships.find((m) => m.userId === demoIds.users[person] && m.organizationId === demoIds.organization)?.id ?? "";

/** A personal exception, as the owner's delegation page and the people access screen write them. */
function except(person: Person, capability: string, effect: "GRANT" | "REVOKE") {
  books(harness.standin.state).overrides.push({ membershipId: membershipOf(person), capability, effect, reason: null });
}

/** Makes the write as the person, with the seeded ids and the row's body. */
async function make(name: string, person: Person) {
  const row = operationTable[name as WriteName];
  const state = harness.standin.state;
  const seeded = seededIds(state);
  const ids: Ids = { id: (param) => seeded(param, name), member: membershipOf, state };
  writes[name as WriteName]?.[2]?.(ids, ids.member(person));
  const path = row.path.replace(/\{(\w+)\}/g, (_whole, param: string) => encodeURIComponent(ids.id(param)));
  const body = writes[name as WriteName]?.[1]?.(ids);
  return harness.api(path, { method: row.method, token: tokens[person] ?? null, organization: demoIds.organization, ...(body === undefined ? {} : { body }) });
}

test("every write of the client says who may make it", () => {
  expect(writeRows.map(([name]) => name).filter((name) => !(name in writes))).toEqual([]);
});

describe.each(writeRows.filter(([name]) => name in writes))("%s", (name) => {
  const needs = needsOf(name);

  // The body passes the contract too, so a refusal is about rights and not about the body. An item
  // the caller may not even see (a meeting they are not invited to) is refused as not found.
  test.each(Object.entries(callers))(`as %s (${needs.join(", ")})`, async (_who, caller) => {
    if (caller.delegated) for (const capability of delegable) except(caller.person, capability, "GRANT");
    const answer = await make(name, caller.person);
    if (!needs.every((need) => allowed(need, caller))) expect([403, 404], JSON.stringify(answer.body)).toContain(answer.status);
    else if (caller.role === "OWNER") expect([403, 422], JSON.stringify(answer.body)).not.toContain(answer.status);
    else expect(answer.status, JSON.stringify(answer.body)).not.toBe(403);
  });
});

describe("a Business write by a member with and without its module", () => {
  const names: Record<string, string> = { finance: "Finance", approvals: "Approvals", purchasing: "Purchasing", crm: "Customers" };
  /** Each Business write with the module capability it needs, as "finance.edit". */
  const moduleWrites = writeRows.flatMap(([name]) => needsOf(name).filter((need) => need.startsWith("module:")).map((need) => [name, need.slice("module:".length)] as const));
  const moduleOf = (capability: string) => capability.split(".")[0] ?? "";

  test.each(moduleWrites)("%s (%s)", async (name, capability) => {
    const refused = await make(name, "priya");
    expect(refused, JSON.stringify(refused.body)).toMatchObject({ status: 403, body: { error: { code: "FORBIDDEN", message: expect.stringContaining(names[moduleOf(capability)] ?? capability) } } });
    except("priya", capability, "GRANT");
    const granted = await make(name, "priya");
    expect(granted.status, JSON.stringify(granted.body)).not.toBe(403);
  });

  // Her department is given each level of the write's module through the access grid, as the owner
  // sets it; a level below the one that carries the write's capability is refused, the rest are not.
  // Exporting a payment run's bank file is a transfer rather than a row of the operation table.
  const exportRun = async () => {
    const batchId = seededIds(harness.standin.state)("batchId", "exportPaymentBatch");
    const answer = await harness.fetch(`${harness.standin.origin}/functions/v1/api/v1/payments/batches/${batchId}/export`, { method: "POST", headers: { "x-pelu-client-version": "0.2.1", "x-pelu-channel": "dev", authorization: `Bearer ${tokens.priya}`, "x-pelu-organization": demoIds.organization } });
    return answer.status;
  };
  const attempts: (readonly [name: string, capability: string, attempt: () => Promise<number>])[] = [
    ...moduleWrites.map(([name, capability]) => [name, capability, async () => (await make(name, "priya")).status] as const),
    ["exportPaymentBatch", "finance.manage", exportRun],
  ];
  const atEachLevel = attempts.flatMap(([name, capability, attempt]) => AccessLevel.options.map((level) => [name, capability, level, attempt] as const));

  test.each(atEachLevel)("%s (%s) by a member whose department holds %s", async (_name, capability, level, attempt) => {
    const department = books(harness.standin.state).areas.find((area) => area.memberIds.includes(membershipOf("priya")));
    const set = await harness.api("/v1/business/access", { method: "PUT", token: tokens.mira ?? null, organization: demoIds.organization, body: { departmentId: department?.id, moduleKey: moduleOf(capability), level } });
    expect(set.status, JSON.stringify(set.body)).toBeLessThan(300);
    const status = await attempt();
    if (carries(level, capability.split(".")[1] ?? "")) expect(status).not.toBe(403);
    else expect(status).toBe(403);
  });

  test("a cell with a level enforces that level's capabilities, whatever list was stored with it", async () => {
    const department = books(harness.standin.state).areas.find((area) => area.memberIds.includes(membershipOf("priya")));
    books(harness.standin.state).accessGrants.push({ departmentId: department?.id ?? "", moduleKey: "finance", level: "MANAGE", capabilities: ["finance.view"] });
    expect((await make("updatePayment", "priya")).status).not.toBe(403);
    const grid = (await harness.api("/v1/business/access", { token: tokens.mira ?? null, organization: demoIds.organization })).body as { cells: Record<string, { capabilities: string[] }> };
    expect(grid.cells[`${department?.id}:finance`]?.capabilities).toContain("finance.manage");
  });

  test("a payment offers its actions only to whom Finance reaches", async () => {
    const paymentId = seededIds(harness.standin.state)("paymentId", "payment");
    const actions = async (person: Person) => ((await harness.api(`/v1/payments/${paymentId}`, { token: tokens[person] ?? null, organization: demoIds.organization })).body as { actions: string[] }).actions;
    expect(await actions("priya")).toEqual([]);
    expect(await actions("jonas")).not.toEqual([]);
    expect(await actions("mira")).not.toEqual([]);
  });

  test("a revoke wins over what the person's department gives", async () => {
    except("jonas", "finance.create", "REVOKE");
    expect((await make("claimInvoiceNumber", "jonas")).status).toBe(403);
  });
});

describe("delegation", () => {
  // A request that needs each capability the owner may hand out.
  const needing: Record<string, readonly [operation: WriteName | "aiUsage" | "teamWorkload", body?: unknown]> = {
    "ai.view_cost": ["aiUsage"],
    "ai.change_caps": ["updateAiPolicy", { draftingEnabled: false }],
    "team.view_others": ["teamWorkload"],
    "mailbox.connect": ["startOauth", { provider: "GMAIL" }],
    "members.create": ["createMember", { localName: "new.person", displayName: "New Person", role: "MEMBER", temporaryPassword: "first password" }],
  };
  const tomas = { token: () => tokens.tomas ?? null, organization: demoIds.organization };
  const listed = async () => ((await harness.api("/v1/session", { token: tomas.token(), organization: tomas.organization })).body as { activeWorkspace: { capabilities: string[] } }).activeWorkspace.capabilities;
  const attempt = async (capability: string) => {
    const [operation, body] = needing[capability] ?? ["aiUsage"];
    const row = operationTable[operation];
    return (await harness.api(row.path, { method: row.method, token: tomas.token(), organization: tomas.organization, ...(body === undefined ? {} : { body }) })).status;
  };
  const hand = (capability: string, effect: "GRANT" | null) =>
    harness.api(`/v1/business/people/${membershipOf("tomas")}/override`, { method: "PUT", token: tokens.mira ?? null, organization: demoIds.organization, body: { capability, effect, reason: effect ? "Owner grant from Owner controls" : null } });

  test("the owner may hand out every reserved capability but the transfer", () => {
    expect(Object.keys(needing).sort()).toEqual([...delegable].sort());
  });

  test.each(delegable)("%s handed to an admin counts in the session and in the checks until it is taken back", async (capability) => {
    expect(await listed()).not.toContain(capability);
    expect(await attempt(capability)).toBe(403);
    expect((await hand(capability, "GRANT")).status).toBe(200);
    expect(await listed()).toContain(capability);
    expect(await attempt(capability)).not.toBe(403);
    expect((await hand(capability, null)).status).toBe(200);
    expect(await listed()).not.toContain(capability);
    expect(await attempt(capability)).toBe(403);
  });

  test("an admin cannot hand a reserved capability to himself, and the transfer goes to nobody", async () => {
    const self = await harness.api(`/v1/business/people/${membershipOf("tomas")}/override`, { method: "PUT", token: tokens.tomas ?? null, organization: demoIds.organization, body: { capability: "members.create", effect: "GRANT" } });
    expect(self.status).toBe(403);
    expect((await hand("org.transfer", "GRANT")).status).toBe(403);
    expect(await listed()).not.toContain("members.create");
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
    except("tomas", "members.create", "GRANT");
    const other = membership("elena");
    if (other) other.role = "ADMIN";
    const answer = await as(person, method, path(), body);
    expect(answer.status, JSON.stringify(answer.body)).toBe(status);
  });

  test("an invitation to a mailbox one only reads cannot be answered from it", async () => {
    const invitation = harness.standin.state.world.invitations[0];
    const canRespond = async (person: Person) => ((await as(person, "GET", `/v1/calendar/invites/by-email/${invitation?.emailId}`)).body as { canRespond: boolean }).canRespond;
    expect(await canRespond("priya")).toBe(true);
    expect(await canRespond("jonas")).toBe(false);
  });

  test("moving a paused rule is a proposal; moving a rule that is on past another one that is on is not", async () => {
    const rules = books(harness.standin.state).rules;
    const reversed = () => ({ ruleIds: [...rules].sort((a, b) => b.position - a.position).map((r) => r.id) });
    expect((await as("priya", "POST", "/v1/rules/reorder", reversed())).status).toBe(204);
    for (const rule of rules) rule.enabled = true;
    expect((await as("priya", "POST", "/v1/rules/reorder", reversed())).status).toBe(403);
  });
});
