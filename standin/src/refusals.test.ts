import { operationTable } from "@zarim/frontend/api/operations";
import { afterAll, beforeAll, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";
import { seededIds } from "./testing/seededIds.js";

// A body that breaks the contract is refused with the wrong field named and what to do about
// it, the words a form shows to the person who typed it; the details keep zod's issues.

let harness: Harness;
let owner: string;

beforeAll(async () => {
  harness = await startHarness();
  owner = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());

const long = (length: number) => "x".repeat(length);
const payment = { direction: "OUT", title: "Hotel deposit", amountMinor: 120_000, currency: "EUR" };
const server = { imapHost: "imap.example.com", imapPort: 993, imapSecure: true, smtpHost: "smtp.example.com", smtpPort: 465, smtpSecure: true, username: "ops@example.com", password: "secret" };
const branding = { logoText: "Tours", headline: "Welcome", subheadline: "", primaryColor: "#1F6FEB" };

type Operation = keyof typeof operationTable;

const cases: { case: string; operation: Operation; body: (id: (name: string) => string) => unknown; message: string; field: string }[] = [
  { case: "a department code in lower case", operation: "saveArea", body: () => ({ name: "Operations", code: "ops" }), message: "Code: use up to 8 capital letters and digits", field: "code" },
  { case: "a role name over 80 characters", operation: "saveBusinessRole", body: () => ({ name: long(81), capabilities: [] }), message: "Name: at most 80 characters", field: "name" },
  { case: "a role's long description", operation: "saveBusinessRole", body: () => ({ name: "Buyer", description: long(501), capabilities: [] }), message: "Description: at most 500 characters", field: "description" },
  { case: "a unit without a name", operation: "saveOrgUnit", body: () => ({ name: "  ", kind: "TEAM" }), message: "Name: required", field: "name" },
  { case: "a unit name over 120 characters", operation: "saveOrgUnit", body: () => ({ name: long(121), kind: "TEAM" }), message: "Name: at most 120 characters", field: "name" },
  { case: "a country typed as a word", operation: "saveLocation", body: () => ({ name: "Depot", country: "Germany" }), message: "Country: use the two-letter country code, such as SE", field: "country" },
  { case: "a portal colour by name", operation: "updatePortal", body: () => ({ branding: { ...branding, primaryColor: "blue" }, contact: null, requestsDepartmentId: null }), message: "Primary color: use a colour such as #1F6FEB", field: "branding.primaryColor" },
  { case: "a portal contact card's e-mail that is none", operation: "updatePortal", body: () => ({ branding, contact: { name: "Mira", title: "", email: "mira-at-example", phone: "" }, requestsDepartmentId: null }), message: "Email: use an e-mail address such as name@example.com", field: "contact.email" },
  { case: "a contact's address that is none", operation: "createContact", body: () => ({ displayName: "Ann", company: null, roleTitle: null, phone: null, notes: null, emails: ["ann@x.example", "not-an-address"], hierarchyNodeId: null, shareWithCompany: false }), message: "Emails: use an e-mail address such as name@example.com", field: "emails.1" },
  { case: "a template without a name", operation: "saveTemplate", body: () => ({ id: null, name: "  ", kind: "HTML", contentHtml: "<p>Hi</p>", fields: [] }), message: "Name: required", field: "name" },
  { case: "a text file as the logo", operation: "setBrandLogo", body: () => ({ contentBase64: Buffer.from("hello, not an image").toString("base64"), mimeType: "image/png" }), message: "Logo: use a PNG or JPEG image", field: "contentBase64" },
  { case: "a terminology plural of 200 characters", operation: "saveTerminology", body: () => ({ entries: [{ entityKey: "reference", singular: "Case", plural: long(200) }] }), message: "Plural: at most 60 characters", field: "entries.0.plural" },
  { case: "a department name over 120 characters", operation: "createDepartment", body: () => ({ name: long(121) }), message: "Name: at most 120 characters", field: "name" },
  { case: "a department renamed to nothing", operation: "updateDepartment", body: () => ({ name: "" }), message: "Name: required", field: "name" },
  { case: "a department's long description", operation: "updateDepartment", body: () => ({ description: long(501) }), message: "Description: at most 500 characters", field: "description" },
  { case: "a department named as another", operation: "createDepartment", body: () => ({ name: "operations" }), message: "Name: a department of that name exists already", field: "name" },
  { case: "a host name with spaces", operation: "addPortalDomain", body: () => ({ hostname: "our portal" }), message: "Hostname: use a host name such as portal.example.com", field: "hostname" },
  { case: "an empty currency", operation: "createPayment", body: () => ({ ...payment, currency: "" }), message: "Currency: required", field: "currency" },
  { case: "a payee of 600 characters", operation: "createPayment", body: () => ({ ...payment, counterpartyName: long(600) }), message: "Counterparty name: at most 200 characters", field: "counterpartyName" },
  { case: "a record title over 300 characters", operation: "managementCreateRecord", body: () => ({ objectKey: "customer", title: long(301) }), message: "Title: at most 300 characters", field: "title" },
  { case: "an empty paid-on date", operation: "markBatchPaid", body: () => ({ paidOn: "" }), message: "Paid on: required", field: "paidOn" },
  { case: "a negative catalogue price", operation: "saveCatalogueItem", body: () => ({ kind: "PRODUCT", name: "Tent", unitPriceMinor: -100 }), message: "Unit price: at least 0", field: "unitPriceMinor" },
  { case: "a bad e-mail address", operation: "createPortalAccount", body: (id) => ({ relationshipId: id("relationshipId"), email: "ann.example.com", displayName: "Ann", password: "long enough" }), message: "Email: use an e-mail address such as name@example.com", field: "email" },
  { case: "latitude 95", operation: "createDirectoryLocation", body: () => ({ name: "Harbour hotel", kind: "Hotel", latitude: 95 }), message: "Latitude: at most 90", field: "latitude" },
  { case: "a field named like a label", operation: "managementAddField", body: () => ({ key: "1st contact", label: "1st contact", kind: "TEXT" }), message: "Key: use lower-case letters, digits and underscores, beginning with a letter", field: "key" },
  { case: "a single select without choices", operation: "managementAddField", body: () => ({ key: "priority", label: "Priority", kind: "SELECT" }), message: "Options: give a select field at least one choice", field: "options" },
  { case: "a company name over 120 characters", operation: "renameWorkspace", body: () => ({ name: long(121) }), message: "Name: at most 120 characters", field: "name" },
  { case: "fractional credits", operation: "requestAllowance", body: () => ({ credits: 2.5, reason: null }), message: "Credits: use a whole number", field: "credits" },
  { case: "minutes of -5", operation: "setSyncFailureEmail", body: () => ({ minutes: -5 }), message: "Minutes: at least 0", field: "minutes" },
  { case: "a cleared port", operation: "testMailbox", body: () => ({ ...server, imapPort: null }), message: "IMAP port: required", field: "imapPort" },
];

test.each(cases)("$case: $message", async ({ operation, body, message, field }) => {
  const row = operationTable[operation];
  const ids = seededIds(harness.standin.state);
  const id = (name: string) => ids(name, operation);
  const path = row.path.replace(/\{(\w+)\}/g, (_whole, name: string) => encodeURIComponent(id(name)));
  const response = await harness.api(path, { method: row.method, token: owner, organization: demoIds.organization, body: body(id) });
  expect(response).toMatchObject({ status: 422, body: { error: { code: "VALIDATION_FAILED", message, details: { issues: [expect.objectContaining({ path: field })] } } } });
});

test("a thing shared with a client a second time is refused, naming what is shared", async () => {
  const ids = seededIds(harness.standin.state);
  const share = { relationshipId: ids("relationshipId", "sharePortalObject"), targetKind: "PAYMENT", targetId: ids("paymentId", "sharePortalObject") };
  const send = () => harness.api("/v1/business/portal/shares", { method: "POST", token: owner, organization: demoIds.organization, body: share });
  const first = await send();
  expect(first.status, JSON.stringify(first.body)).toBe(200);
  expect(await send()).toMatchObject({ status: 422, body: { error: { message: "What is shared: shared with this client already", details: { issues: [expect.objectContaining({ path: "targetId" })] } } } });
});
