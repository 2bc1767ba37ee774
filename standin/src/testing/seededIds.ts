import { demoIds } from "../state/seed.js";
import type { StandinState } from "../state/store.js";

// Identifiers of the demo organisation's seeded records, by the names of the client's path
// parameters, for tests that call every operation.

const org = demoIds.organization;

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
    invitationFor: { messageId: () => first(world.invitations, "invitation").emailId },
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
