import { z } from "zod";
import * as C from "../../contract/index.js";
import { BUSINESS_FIGURES, op } from "../operation.js";

/** Records counted on the Business overview. */
const RECORDS = ["management", BUSINESS_FIGURES];

type Id = string;

export const recordOperations = {
  managementOverview: op<() => Promise<C.ManagementOverview>>({
    method: "GET",
    path: "/v1/management/overview",
    cache: "management:overview",
    answer: C.ManagementOverview,
  }),
  managementHome: op<() => Promise<C.ManagementHome>>({ method: "GET", path: "/v1/management/home", answer: C.ManagementHome }),
  managementRecords: op<(query: C.RecordQuery & { object?: string; preset?: string }) => Promise<C.ManagementRecord[]>>({
    method: "GET",
    path: "/v1/management/records",
    query: { rule: "C" },
    answer: z.array(C.ManagementRecord),
  }),
  managementRecord: op<(recordId: Id) => Promise<C.ManagementRecordDetail>>({
    method: "GET",
    path: "/v1/management/records/{recordId}",
    answer: C.ManagementRecordDetail,
  }),
  managementActivity: op<(recordId: Id) => Promise<C.RecordActivityEntry[]>>({
    method: "GET",
    path: "/v1/management/records/{recordId}/activity",
    answer: z.array(C.RecordActivityEntry),
  }),
  managementCreateRecord: op<(body: C.CreateRecordRequest) => Promise<C.ManagementRecord>>({
    method: "POST",
    path: "/v1/management/records",
    bodyRecord: true,
    invalidates: RECORDS,
  }),
  managementUpdateRecord: op<(recordId: Id, body: C.UpdateRecordRequest) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/management/records/{recordId}",
    bodyRecord: true,
    invalidates: RECORDS,
  }),
  managementDeleteRecord: op<(recordId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/management/records/{recordId}",
    invalidates: RECORDS,
  }),
  managementLink: op<(recordId: Id, link: C.RecordLinkInput) => Promise<unknown>>({
    method: "POST",
    path: "/v1/management/records/{recordId}/links",
    bodyRecord: true,
  }),
  managementUnlink: op<(recordId: Id, linkId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/management/records/{recordId}/links/{linkId}",
  }),
  managementLinksFor: op<(kind: C.LinkKind, targetId: Id) => Promise<C.ManagementRecord[]>>({
    method: "GET",
    path: "/v1/management/links/{kind}/{targetId}",
    build: (kind: C.LinkKind, targetId: Id) => ({
      path: `/v1/management/links/${encodeURIComponent(kind.toLowerCase())}/${encodeURIComponent(targetId)}`,
    }),
    answer: z.array(C.ManagementRecord),
  }),
  managementCreateObject: op<
    (body: {
      key: string;
      nameSingular: string;
      namePlural: string;
      codePrefix?: string | null;
      statuses?: unknown[];
    }) => Promise<unknown>
  >({ method: "POST", path: "/v1/management/objects", bodyRecord: true, invalidates: ["management"] }),
  managementAddField: op<(objectKey: string, body: C.AddFieldRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/management/objects/{objectKey}/fields",
    bodyRecord: true,
    invalidates: ["management"],
  }),
  managementDeleteField: op<(fieldId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/management/fields/{fieldId}",
    invalidates: ["management"],
  }),
  managementDashboard: op<(period?: { from: string; to: string }) => Promise<Record<string, unknown>>>({
    method: "GET",
    path: "/v1/management/dashboard",
    build: (period?: { from: string; to: string }) => ({
      path: period
        ? `/v1/management/dashboard?from=${encodeURIComponent(period.from)}&to=${encodeURIComponent(period.to)}`
        : "/v1/management/dashboard",
    }),
    cache: (_query: string, period?: { from: string; to: string }) =>
      `management:dashboard:${period ? `${period.from}:${period.to}` : "month"}`,
    answer: C.JsonMap,
  }),
  managementImportBegin: op<(body: { objectKey: string; filename: string; content: string }) => Promise<C.ImportJob>>({
    method: "POST",
    path: "/v1/management/imports",
    bodyRecord: true,
  }),
  managementImportMapping: op<(importId: Id, mapping: Record<string, string>) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/management/imports/{importId}/mapping",
    body: ["mapping"],
  }),
  managementImportProcess: op<(importId: Id) => Promise<C.ImportProgress>>({
    method: "POST",
    path: "/v1/management/imports/{importId}/process",
  }),
  managementImportRows: op<(importId: Id) => Promise<C.ImportRow[]>>({
    method: "GET",
    path: "/v1/management/imports/{importId}/rows",
    answer: z.array(C.ImportRow),
  }),
  managementImportApply: op<(importId: Id, rememberAs?: string | null) => Promise<C.ImportApplied>>({
    method: "POST",
    path: "/v1/management/imports/{importId}/apply",
    body: ["rememberAs"],
    defaults: { rememberAs: null },
    invalidates: RECORDS,
  }),
  managementReview: op<() => Promise<C.ReviewItem[]>>({
    method: "GET",
    path: "/v1/management/review",
    cache: "management:review",
    answer: z.array(C.ReviewItem),
  }),
  managementDecideReview: op<(itemId: Id, body: C.DecideReviewRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/management/review/{itemId}",
    bodyRecord: true,
    invalidates: [BUSINESS_FIGURES],
  }),
  managementScan: op<() => Promise<{ found: number }>>({ method: "POST", path: "/v1/management/review/scan", invalidates: [BUSINESS_FIGURES] }),
  managementViews: op<(objectKey: string) => Promise<C.SavedView[]>>({
    method: "GET",
    path: "/v1/management/objects/{objectKey}/views",
    cache: (_query: string, objectKey: string) => `management:views:${objectKey}`,
    answer: z.array(C.SavedView),
  }),
  managementSaveView: op<(objectKey: string, body: C.SaveViewRequest) => Promise<{ id: Id }>>({
    method: "POST",
    path: "/v1/management/objects/{objectKey}/views",
    bodyRecord: true,
  }),
  managementDeleteView: op<(viewId: Id) => Promise<unknown>>({ method: "DELETE", path: "/v1/management/views/{viewId}" }),
  managementSearch: op<(q: string) => Promise<(C.ManagementRecord & { objectKey: string })[]>>({
    method: "GET",
    path: "/v1/management/search",
    query: { param: "q" },
    answer: z.array(C.ManagementSearchHit),
  }),
  applyPack: op<(packKey: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/management/packs/{packKey}",
    invalidates: RECORDS,
  }),
  peluTables: op<() => Promise<unknown>>({ method: "GET", path: "/v1/tables", answer: C.UnreadAnswer }),
  createPeluTable: op<(name: string, columns: unknown[], keyColumns: string[]) => Promise<unknown>>({
    method: "POST",
    path: "/v1/tables",
    body: ["name", "columns", "keyColumns"],
  }),
  peluTableRows: op<(tableId: Id) => Promise<unknown>>({ method: "GET", path: "/v1/tables/{tableId}/rows", answer: C.UnreadAnswer }),
};
