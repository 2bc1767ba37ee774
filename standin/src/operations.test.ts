import { operationTable } from "@zarim/frontend/api/operations";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import type { StandinState } from "./state/store.js";
import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// Every operation of the REST client, and every transfer, is served by the stand-in: called by
// the demo owner with seeded identifiers, none is answered "no such operation".

let harness: Harness;
let owner: string;
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  owner = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

/** The requests outside the table's JSON path, and the second forms of rows that build their own. */
const extraRows: [string, string, string][] = [
  ["attachment", "GET", "/v1/attachments/{attachmentId}"],
  ["uploadFile", "POST", "/v1/files/upload"],
  ["confirmUpload", "POST", "/v1/files/{fileId}/confirm"],
  ["reviseFile", "POST", "/v1/files/{fileId}/revise"],
  ["confirmRevision", "POST", "/v1/files/{fileId}/revise/confirm"],
  ["exportPayments", "GET", "/v1/payments/export"],
  ["exportPaymentBatch", "POST", "/v1/payments/batches/{batchId}/export"],
  ["saveArea (existing)", "PATCH", "/v1/org/areas/{areaId}"],
  ["saveApprovalPolicy (existing)", "PATCH", "/v1/approvals/policies/{policyId}"],
];

const rows: [string, string, string][] = [...Object.entries(operationTable).map(([name, row]): [string, string, string] => [name, row.method, row.path]), ...extraRows];

/** A seeded identifier for each path parameter; some names mean different things per operation. */
export function seededIds(state: StandinState): (name: string, operation: string) => string {
  const world = state.world;
  const books = state.books(org);
  const first = <T>(items: readonly T[], what: string): T => {
    const found = items[0];
    if (found === undefined) throw new Error(`the seed has no ${what}`);
    return found;
  };
  const mira = first(world.memberships.filter((m) => m.userId === demoIds.users.mira), "owner");
  const priya = first(world.memberships.filter((m) => m.userId === demoIds.users.priya), "member");
  const reference = first(world.references.filter((r) => r.organizationId === org), "reference");
  const message = first(world.messages.filter((m) => m.referenceId === reference.id), "linked message");
  const attachment = first(world.attachments, "attachment");
  const byName: Record<string, () => string> = {
    membershipId: () => priya.id,
    mailboxId: () => demoIds.mailboxes.ops,
    folderId: () => first(world.folders.filter((f) => f.specialUse === "CUSTOM"), "custom folder").id,
    messageId: () => message.id,
    threadId: () => message.threadId,
    attachmentId: () => attachment.id,
    invitationId: () => first(world.invitations, "invitation").id,
    outboxId: () => first(world.outbox, "outbox item").id,
    fileId: () => first(world.files.filter((f) => f.organizationId === org && f.state === "READY"), "file").id,
    templateId: () => first(books.templates, "template").id,
    presetId: () => first(books.presets, "preset").id,
    referenceId: () => reference.id,
    externalId: () => first(reference.externalIds, "reference code").id,
    mergeId: () => first(books.referenceMerges, "merge").id,
    todoId: () => first(world.todos.filter((t) => t.organizationId === org), "to-do").id,
    suggestionId: () => first(world.suggestions, "suggestion").id,
    requestId: () => first(books.requests, "request").id,
    conversationId: () => first(books.askConversations.filter((c) => c.ownerMembershipId === mira.id), "ask conversation").id,
    eventId: () => first(books.events, "meeting").id,
    recordId: () => first(books.records, "business record").id,
    linkId: () => first(books.recordLinks, "record link").id,
    kind: () => "reference",
    targetId: () => reference.id,
    objectKey: () => first(books.objectTypes, "object type").key,
    fieldId: () => first(books.objectTypes.flatMap((o) => o.fields ?? []), "field").id,
    importId: () => first(books.imports, "import").id,
    itemId: () => first(books.reviewItems, "review item").id,
    viewId: () => first(books.views, "saved view").id,
    packKey: () => "logistics",
    tableId: () => first(books.tables, "table").id,
    roleId: () => first(books.businessRoles, "business role").id,
    locationId: () => first(books.locations, "location").id,
    blueprintKey: () => "logistics",
    areaId: () => first(books.areas, "area").id,
    absenceId: () => first(books.absences, "absence").id,
    unitId: () => first(books.units, "unit").id,
    positionId: () => first(books.positions, "position").id,
    employmentId: () => first(books.employments, "employment").employmentId,
    orgUnitId: () => first(books.units, "unit").id,
    accountId: () => first(books.portal.accounts, "portal account").id,
    shareId: () => first(books.portal.shares, "portal share").id,
    domainId: () => first(books.portalDomains, "portal domain").id,
    relationshipId: () => first(books.portal.relationships, "portal relationship").id,
    paymentId: () => first(books.payments, "payment").id,
    documentId: () => first(books.payments.flatMap((p) => p.documents), "payment document").id,
    routeId: () => first(books.routes, "payment route").id,
    ruleId: () => first(books.rules, "mail rule").id,
    runId: () => first(books.ruleRuns, "rule run").id,
    batchId: () => first(books.batches, "payment run").id,
    approvalId: () => first(books.approvals, "approval").id,
    policyId: () => first(books.approvalPolicies, "approval policy").id,
    purchaseOrderId: () => first(books.purchaseOrders, "purchase order").id,
    contactId: () => first(world.contacts.filter((c) => c.organizationId === org), "contact").id,
    nodeId: () => first(books.hierarchy, "hierarchy level").id,
    companyId: () => first(books.companies, "company").id,
    signatureId: () => first(books.signatures, "signature").id,
    sessionId: () => first(books.supportSessions, "support session").id,
    testId: () => "00000000-0000-4000-8000-000000000001",
    operationId: () => "00000000-0000-4000-8000-000000000001",
    moduleKey: () => "finance",
    departmentId: () => first(books.departments, "department").id,
  };
  const perOperation: Record<string, Record<string, () => string>> = {
    chatMessages: { threadId: () => first(books.chats, "chat").id },
    sendChat: { threadId: () => first(books.chats, "chat").id },
    rateAnswer: { messageId: () => first(books.askConversations.flatMap((c) => c.turns).filter((t) => t.role !== "user"), "answer").id },
    decideRequest: { requestId: () => first(books.requests, "request").id },
    decideAllowanceRequest: { requestId: () => first(books.allowanceRequests, "allowance request").id },
    decideContact: { contactId: () => first(world.contacts.filter((c) => c.approval === "PENDING"), "pending contact").id },
    decideContactMerge: { mergeId: () => first(books.contactMerges, "contact merge").id },
  };
  return (name, operation) => {
    const pick = perOperation[operation]?.[name] ?? byName[name];
    if (!pick) throw new Error(`no seeded id for {${name}} of ${operation}`);
    return pick();
  };
}

function fill(path: string, id: (name: string) => string): string {
  return path.replace(/\{(\w+)\}/g, (_whole, name: string) => encodeURIComponent(id(name)));
}

/** Calls the API as the client does; an answer that is not JSON (an export) is kept as text. */
async function call(method: string, path: string, body?: unknown): Promise<{ status: number; body: unknown }> {
  const response = await harness.fetch(`${harness.standin.origin}/functions/v1/api${path}`, {
    method,
    headers: { "x-pelu-client-version": "0.2.1", "x-pelu-channel": "dev", authorization: `Bearer ${owner}`, "x-pelu-organization": org, ...(body === undefined ? {} : { "content-type": "application/json" }) },
    ...(body === undefined ? {} : { body: JSON.stringify(body) }),
  });
  const text = await response.text();
  return { status: response.status, body: response.headers.get("content-type")?.startsWith("application/json") && text ? (JSON.parse(text) as unknown) : text };
}

describe("every operation of the client is served", () => {
  test.each(rows)("%s: %s %s", async (operation, method, path) => {
    const id = seededIds(harness.standin.state);
    const response = await call(method, fill(path, (name) => id(name, operation)), method === "GET" ? undefined : {});
    const refusal = (response.body as { error?: { message?: string } } | null)?.error;
    expect(response.status, JSON.stringify(response.body)).not.toBe(405);
    expect(refusal?.message, `${method} ${path}`).not.toBe("There is no such operation");
    expect(response.status, JSON.stringify(response.body)).toBeLessThan(500);
  });
});
