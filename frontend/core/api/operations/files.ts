import { z } from "zod";
import * as C from "../../contract/index.js";
import { op } from "../operation.js";

type Id = string;

export interface SaveTemplateRequest {
  /** Null for a new template. */
  id?: Id | null;
  name: string;
  kind: string;
  contentHtml?: string | null;
  pdfFileId?: Id | null;
  fields: C.NamedTemplateField[];
}

export interface RecordGeneratedRequest {
  templateId: Id;
  name: string;
  values: Record<string, string>;
  prefilledFields: string[];
  outputFileId: Id;
  referenceId?: Id | null;
}

export interface SaveDocumentPresetRequest {
  /** Null for a new set. */
  id?: Id | null;
  templateId: Id;
  groupName?: string | null;
  name: string;
  values: Record<string, string>;
  imageFileId?: Id | null;
}

export const fileOperations = {
  files: op<(filter?: { search?: string }) => Promise<C.FileList>>({
    method: "GET",
    path: "/v1/files",
    query: { rule: "B" },
    cache: (query) => `files${query.slice(1)}`,
    answer: C.FileList,
  }),
  filesUsage: op<() => Promise<C.FilesUsage>>({
    method: "GET",
    path: "/v1/files/usage",
    cache: "files:usage",
    answer: C.FilesUsage,
  }),
  searchFiles: op<(q: string, limit?: number) => Promise<C.FileCandidates>>({
    method: "GET",
    path: "/v1/files/search",
    build: (q: string, limit?: number) => ({
      path: `/v1/files/search?q=${encodeURIComponent(q)}&limit=${limit ?? 12}`,
    }),
    answer: C.FileCandidates,
  }),
  extractionSummary: op<() => Promise<C.ExtractionSummary>>({ method: "GET", path: "/v1/files/extraction", answer: C.ExtractionSummary }),
  fileUrl: op<(fileId: Id) => Promise<{ url: string }>>({ method: "GET", path: "/v1/files/{fileId}/url", answer: C.FileAddress }),
  deleteFile: op<(fileId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/files/{fileId}",
    invalidates: ["files"],
  }),
  renameFile: op<(fileId: Id, filename: string) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/files/{fileId}",
    body: ["filename"],
    invalidates: ["files"],
  }),
  demoteFile: op<(fileId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/files/{fileId}/demote",
    invalidates: ["files"],
  }),
  template: op<(templateId: Id) => Promise<C.DocumentTemplate>>({ method: "GET", path: "/v1/templates/{templateId}", answer: C.DocumentTemplate }),
  templates: op<(archived?: boolean) => Promise<C.DocumentTemplate[]>>({
    method: "GET",
    path: "/v1/templates",
    query: { flag: "archived" },
    answer: z.array(C.DocumentTemplate),
  }),
  saveTemplate: op<(body: SaveTemplateRequest) => Promise<{ id: Id }>>({
    method: "POST",
    path: "/v1/templates",
    bodyRecord: true,
    invalidates: ["templates"],
  }),
  archiveTemplate: op<(templateId: Id, archived: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/templates/{templateId}/archived",
    body: ["archived"],
    invalidates: ["templates"],
  }),
  resolveTemplate: op<
    (
      templateId: Id,
      context?: { referenceId?: Id | null; companyId?: Id | null; contactId?: Id | null; paymentId?: Id | null },
    ) => Promise<{ values: Record<string, string> }>
  >({
    method: "GET",
    path: "/v1/templates/{templateId}/resolve",
    query: { rule: "D", fields: ["referenceId", "companyId", "contactId", "paymentId"] },
    answer: C.ResolvedTemplate,
  }),
  recordGenerated: op<(body: RecordGeneratedRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/generated-documents",
    bodyRecord: true,
    invalidates: ["files"],
  }),
  documentPresets: op<(templateId?: Id) => Promise<C.DocumentPreset[]>>({
    method: "GET",
    path: "/v1/document-presets",
    query: { param: "templateId" },
    answer: z.array(C.DocumentPreset),
  }),
  saveDocumentPreset: op<(body: SaveDocumentPresetRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/document-presets",
    bodyRecord: true,
  }),
  archiveDocumentPreset: op<(presetId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/document-presets/{presetId}",
  }),
};
