import * as C from "@zarim/frontend/contract";
import { operationTable } from "@zarim/frontend/api/operations";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { z, type ZodType } from "zod";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";
import { seededIds } from "./testing/seededIds.js";

// Every read whose answer the wire contract describes answers in that shape, for the owner and
// for a member (whose refusals of owner-only reads are left out).

let harness: Harness;
const tokens: Record<string, string> = {};
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  for (const name of ["lhf-mira", "lhf-priya"]) tokens[name] = await harness.signIn(name);
});
afterAll(() => harness.standin.close());

const list = <S extends ZodType>(schema: S) => z.array(schema);
const week = `from=${encodeURIComponent(new Date(Date.now() - 7 * 86_400_000).toISOString())}&to=${encodeURIComponent(new Date(Date.now() + 30 * 86_400_000).toISOString())}`;

/** Operation, its contract schema, and the query a screen sends with it. */
const reads: [keyof typeof operationTable, ZodType, string?][] = [
  ["members", list(C.Member)],
  ["departments", list(C.Department)],
  ["modules", list(C.Module)],
  ["teamOverview", C.TeamOverview],
  ["mailboxConnection", C.MailServerSettings.omit({ password: true, smtpPassword: true })],
  ["supportDiagnostics", C.SupportDiagnostics],
  ["files", C.FileList],
  ["files", C.FileList, "search=pdf"],
  ["template", C.DocumentTemplate],
  ["templates", list(C.DocumentTemplate), "archived=true"],
  ["documentPresets", list(C.DocumentPreset)],
  ["referenceActivity", list(C.ActivityEntry)],
  ["myRequests", list(C.WorkRequest), "box=sent"],
  ["myRequests", list(C.WorkRequest)],
  ["chatThreads", list(C.ChatThread)],
  ["chatMessages", list(C.ChatMessage)],
  ["handovers", C.TeamOverview.shape.handovers],
  ["handoverPreview", C.HandoverPreview],
  ["askConversations", list(C.AskConversation)],
  ["askHistory", list(C.AskTurn)],
  ["calendar", list(C.CalendarItem), week],
  ["calendarEvent", C.CalendarEvent],
  ["activitySettings", C.ActivitySettings],
  ["activityMetrics", C.ActivityMetrics, "range=month"],
  ["activityInsights", list(C.TeamInsight)],
  ["activityNotice", C.ActivityNotice],
  ["managementOverview", C.ManagementOverview],
  ["managementHome", C.ManagementHome],
  ["managementRecords", list(C.ManagementRecord), "object=customer"],
  ["managementRecord", C.ManagementRecordDetail],
  ["managementActivity", list(C.RecordActivityEntry)],
  ["managementLinksFor", list(C.ManagementRecord)],
  ["managementSearch", list(C.ManagementRecord.extend({ objectKey: z.string(), objectName: z.string() })), "q=a"],
  ["managementImportRows", list(C.ImportRow)],
  ["managementReview", list(C.ReviewItem)],
  ["managementViews", list(C.SavedView)],
  ["businessNavigation", C.BusinessNavigation],
  ["businessOverview", C.BusinessOverview],
  ["businessModules", z.object({ modules: list(C.Module) })],
  ["businessAccess", C.BusinessAccess],
  ["personAccess", C.PersonAccess],
  ["businessRoles", z.object({ roles: list(C.BusinessRole) })],
  ["businessRegisters", C.BusinessRegisters],
  ["businessReports", C.BusinessReports],
  ["auditTrail", C.AuditTrail, "limit=100"],
  ["businessProfile", C.BusinessProfile],
  ["areas", list(C.Area), "load=true"],
  ["peopleBoard", list(C.PersonWorkload)],
  ["absences", list(C.Absence)],
  ["structureOrganization", C.StructureOrganization],
  ["structureUnits", list(C.OrgUnit), "archived=true"],
  ["structurePeople", list(C.Employment)],
  ["structurePositions", list(C.Position)],
  ["secondaryUnits", list(C.SecondaryUnit)],
  ["portalOverview", C.PortalOverview],
  ["portalPreview", C.PortalPreview],
  ["payments", list(C.Payment), "box=all&filter=all"],
  ["paymentSummary", C.PaymentSummary],
  ["payment", C.PaymentDetail],
  ["referencePayments", list(C.Payment)],
  ["paymentDestination", C.PaymentDestination],
  ["paymentRouting", C.PaymentRouting],
  ["financeDocuments", list(C.FinanceDocument)],
  ["financeOverview", C.FinanceOverview],
  ["paymentBatches", list(C.PaymentBatch)],
  ["paymentBatch", C.PaymentBatch],
  ["paymentBatchCandidates", C.BatchCandidates, "direction=OUT"],
  ["approvals", list(C.Approval), "state=ALL"],
  ["approvalCounts", C.ApprovalCounts],
  ["approval", C.Approval],
  ["businessCatalogue", z.object({ items: list(C.CatalogueItem) })],
  ["purchaseOrders", z.object({ orders: list(C.PurchaseOrder) })],
  ["purchaseOrder", C.PurchaseOrderDetail],
  ["contacts", list(C.Contact)],
  ["contactSummary", C.ContactSummary],
  ["contactHierarchy", list(C.ContactHierarchyNode)],
  ["pendingContacts", list(C.PendingContact)],
  ["contactMerges", list(C.ContactMergeProposal)],
  ["directoryCompanies", list(C.DirectoryCompany)],
  ["directoryCompany", C.DirectoryCompany],
  ["companyWorkspace", C.CompanyWorkspace],
  ["directoryLocations", list(C.DirectoryLocation)],
  ["rules", list(C.Rule)],
  ["signatures", z.object({ signatures: list(C.Signature), variables: list(z.string()) })],
  ["notificationPreferences", C.NotificationPreferences],
  ["notificationInbox", list(C.Notification)],
  ["allowance", C.AiAllowance],
  ["organizationAllowance", C.OrganizationAllowance],
  ["aiPolicy", C.AiPolicy],
  ["allowanceRequests", list(C.AllowanceRequest)],
  ["aiUsage", C.AiUsage],
  ["aiQuality", C.AiQuality],
  ["filesUsage", C.FilesUsage],
  ["extractionSummary", C.ExtractionSummary],
  ["supportTickets", list(C.SupportTicket)],
  ["supportSessions", list(C.SupportSession)],
];

const ownersOwn = new Set<string>(["askHistory"]);

function pathOf(operation: keyof typeof operationTable, query: string | undefined): string {
  const id = seededIds(harness.standin.state);
  const path = operationTable[operation].path.replace(/\{(\w+)\}/g, (_whole, name: string) => encodeURIComponent(id(name, operation)));
  return query ? `${path}?${query}` : path;
}

describe.each([["the owner", "lhf-mira"], ["a member", "lhf-priya"]] as const)("for %s", (who, username) => {
  test.each(reads)("%s answers in the contract's shape", async (operation, schema, query) => {
    const response = await harness.api(pathOf(operation, query), { token: tokens[username] ?? "", organization: org });
    // A member is refused the owner's reads, and does not find the owner's own conversations.
    if (who === "a member" && (response.status === 403 || (response.status === 404 && ownersOwn.has(operation)))) return;
    expect(response.status, JSON.stringify(response.body)).toBe(200);
    const result = schema.safeParse(response.body);
    expect(result.success ? [] : result.error.issues.slice(0, 5), operation).toEqual([]);
  });
});
