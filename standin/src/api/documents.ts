import { randomUUID } from "node:crypto";

import { SaveDocumentPresetRequest, SaveTemplateRequest } from "@zarim/frontend/contract";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import type { StoredFile } from "../state/records.js";
import type { StandinState } from "../state/store.js";
import type { SignedUrls } from "../storage/signedUrls.js";
import { booksOf, byId, removeById, requireAdmin } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";

// The documents library: stored files with their categories, usage, search and revisions;
// document templates, the values that fill them, generated documents and saved presets.

const storageLimit = 5 * 1024 * 1024 * 1024;
const Filename = z.object({ filename: z.string().trim().min(1).max(255) });
const Revision = z.object({ sizeBytes: z.int().min(1).max(50 * 1024 * 1024) });
const Generated = z.object({
  templateId: z.guid(), name: z.string().min(1).max(255), values: z.record(z.string(), z.string()), prefilledFields: z.array(z.string()),
  outputFileId: z.guid(), referenceId: z.guid().nullish(),
});

type Category = "vouchers" | "contracts" | "invoicing" | "rates" | "templates" | "images" | "other";

function categoryOf(file: StoredFile): Category {
  const name = file.filename.toLowerCase();
  if (file.mimeType.startsWith("image/")) return "images";
  if (/invoice|receipt|credit|statement/.test(name)) return "invoicing";
  if (/contract|agreement|terms/.test(name)) return "contracts";
  if (/rate|tariff|quote/.test(name)) return "rates";
  if (/voucher|booking|confirmation|pod|cmr|bill/.test(name)) return "vouchers";
  if (/template/.test(name)) return "templates";
  return "other";
}

export function storedFileView(state: StandinState, file: StoredFile) {
  // A kept attachment shares its bytes with the attachment it was kept from.
  const attachment = file.bytes ? state.world.attachments.find((a) => a.bytes === file.bytes) : undefined;
  return {
    id: file.id, filename: file.filename, mimeType: file.mimeType, sizeBytes: file.sizeBytes, category: categoryOf(file), createdAt: file.createdAt,
    origin: attachment ? ("EMAIL_ATTACHMENT" as const) : ("UPLOAD" as const), sourceEmailId: attachment?.messageId ?? null,
  };
}

export function libraryFiles(state: StandinState, organizationId: string): StoredFile[] {
  return state.world.files.filter((f) => f.organizationId === organizationId && f.state === "READY" && f.purpose === "DOCUMENT");
}

export function documentRoutes(api: ApiRoutes, urls: SignedUrls): void {
  const { state } = api.deps;
  const fileOf = (call: ScopedCall) => {
    const file = state.world.files.find((f) => f.id === call.request.params.fileId && f.organizationId === call.organization.id && f.state === "READY");
    if (!file) throw notFound("That file");
    return file;
  };
  const typedTextField = { kind: "TEXT" as const, size: 11, align: "left" as const, multiline: false, required: false };
  const templateOf = (call: ScopedCall, id: string | undefined) => byId(booksOf(state, call).templates, id, "That template");

  api.scoped("GET", "/v1/files{?search,category}", "files", (call) => {
    const search = call.query.get("search")?.toLowerCase() ?? "";
    const category = call.query.get("category");
    // The counts are of what the search finds, so each category agrees with the list beside it.
    const found = libraryFiles(state, call.organization.id).map((f) => storedFileView(state, f)).filter((f) => !search || f.filename.toLowerCase().includes(search));
    const files = found.filter((f) => !category || f.category === category);
    const counts: Partial<Record<Category, number>> = {};
    for (const file of found) counts[file.category] = (counts[file.category] ?? 0) + 1;
    return { files: files.sort((a, b) => b.createdAt.localeCompare(a.createdAt)), counts, total: files.length };
  });

  api.scoped("GET", "/v1/files/usage", "filesUsage", (call) => {
    const kept = state.world.files.filter((f) => f.organizationId === call.organization.id && f.state === "READY");
    const used = kept.reduce((sum, f) => sum + f.sizeBytes, 0);
    return { used, limit: storageLimit, files: kept.length, overQuota: used > storageLimit };
  });

  api.scoped("GET", "/v1/files/search{?q,limit}", "searchFiles", (call) => {
    const q = (call.query.get("q") ?? "").trim().toLowerCase();
    const limit = Math.min(Math.max(Number(call.query.get("limit") ?? 12) || 12, 1), 50);
    if (!q) return { candidates: [] };
    const candidates = libraryFiles(state, call.organization.id).flatMap((file) => {
      const view = storedFileView(state, file);
      const message = view.sourceEmailId ? state.world.messages.find((m) => m.id === view.sourceEmailId) : undefined;
      const reference = state.world.references.find((r) => r.id === file.referenceId);
      const fields: [string, string | null | undefined][] = [["name", file.filename], ["subject", message?.subject], ["counterparty", message?.fromName], ["reference", reference?.title]];
      const matched = fields.find(([, value]) => value?.toLowerCase().includes(q));
      if (!matched) return [];
      return [{ fileId: file.id, filename: file.filename, mimeType: file.mimeType, date: message?.sentAt ?? file.createdAt, counterparty: message?.fromName ?? null, subject: message?.subject ?? null, matchedOn: matched[0] }];
    });
    return { candidates: candidates.slice(0, limit) };
  });

  api.scoped("GET", "/v1/files/extraction", "extractionSummary", (call) => {
    const files = libraryFiles(state, call.organization.id);
    const text = (f: StoredFile) => f.mimeType === "application/pdf" || f.mimeType.startsWith("text/");
    return { DONE: files.filter(text).length, PENDING: 0, RUNNING: 0, OCR_REQUIRED: files.filter((f) => f.mimeType.startsWith("image/")).length, UNSUPPORTED: files.filter((f) => !text(f) && !f.mimeType.startsWith("image/")).length };
  });

  api.scoped("DELETE", "/v1/files/{fileId}", "deleteFile", (call) => {
    const file = fileOf(call);
    state.world.files = state.world.files.filter((f) => f !== file);
  });

  api.scoped("PATCH", "/v1/files/{fileId}", "renameFile", (call) => {
    fileOf(call).filename = bodyOf(Filename, call.body).filename;
  });

  // A demoted document leaves the library and stays only where it is used, as an asset.
  api.scoped("POST", "/v1/files/{fileId}/demote", "demoteFile", (call) => {
    fileOf(call).purpose = "ASSET";
  });

  api.scoped("POST", "/v1/files/{fileId}/revise", "reviseFile", (call) => {
    const file = fileOf(call);
    const { sizeBytes } = bodyOf(Revision, call.body);
    const id = randomUUID();
    state.world.files.push({ ...file, id, sizeBytes, state: "PENDING", bytes: null, createdAt: state.nowIso() });
    booksOf(state, call).revisions.set(file.id, id);
    return { uploadUrl: urls.address("upload", id), fileId: file.id };
  });

  api.scoped("POST", "/v1/files/{fileId}/revise/confirm", "confirmRevision", (call) => {
    const file = fileOf(call);
    const revisions = booksOf(state, call).revisions;
    const revision = state.world.files.find((f) => f.id === revisions.get(file.id));
    if (!revision?.bytes) throw new Refusal(409, "UPLOAD_MISSING", "The revised file's bytes have not arrived");
    const { sizeBytes } = bodyOf(Revision, call.body);
    if (sizeBytes !== revision.bytes.length) throw invalid("The revised file's size does not match what arrived");
    file.bytes = revision.bytes;
    file.sizeBytes = revision.bytes.length;
    file.mimeType = "application/pdf";
    state.world.files = state.world.files.filter((f) => f !== revision);
    revisions.delete(file.id);
  });

  api.scoped("GET", "/v1/templates/{templateId}", "template", (call) => templateOf(call, call.request.params.templateId));

  api.scoped("GET", "/v1/templates{?archived}", "templates", (call) => {
    const archived = call.query.get("archived") === "true";
    return booksOf(state, call).templates.filter((t) => archived || !t.archived);
  });

  // Templates and their saved sets are laid out by owners and administrators; everyone fills them in.
  api.scoped("POST", "/v1/templates", "saveTemplate", (call) => {
    requireAdmin(call);
    const request = bodyOf(SaveTemplateRequest, call.body);
    if (request.pdfFileId && !state.world.files.some((f) => f.id === request.pdfFileId && f.organizationId === call.organization.id)) throw notFound("That PDF");
    // An overlay may be made before its PDF is uploaded; a field given by key and label alone is a typed-in text box.
    const fields = { name: request.name, kind: request.kind, contentHtml: request.contentHtml, pdfFileId: request.pdfFileId ?? null, fields: request.fields.map((f) => ({ ...typedTextField, ...f })) };
    const templates = booksOf(state, call).templates;
    if (request.id) {
      const template = templateOf(call, request.id);
      Object.assign(template, fields, { version: template.version + 1 });
      return { id: template.id };
    }
    const id = randomUUID();
    templates.push({ id, ...fields, version: 1, archived: false });
    return { id };
  });

  api.scoped("POST", "/v1/templates/{templateId}/archived", "archiveTemplate", (call) => {
    requireAdmin(call);
    templateOf(call, call.request.params.templateId).archived = bodyOf(z.object({ archived: z.boolean() }), call.body).archived;
  });

  api.scoped("GET", "/v1/templates/{templateId}/resolve{?referenceId,companyId,contactId,paymentId}", "resolveTemplate", (call) => {
    const template = templateOf(call, call.request.params.templateId);
    const books = booksOf(state, call);
    const reference = state.world.references.find((r) => r.id === call.query.get("referenceId") && r.organizationId === call.organization.id);
    const company = books.companies.find((c) => c.id === call.query.get("companyId"));
    const contact = state.world.contacts.find((c) => c.id === call.query.get("contactId") && c.organizationId === call.organization.id);
    const sources: Record<string, string | null | undefined> = {
      reference: reference?.code ?? reference?.title,
      client_name: company?.name ?? contact?.company ?? contact?.displayName,
      // Day, month and year as the client prints today's date into a box.
      date: state.nowIso().slice(0, 10).split("-").reverse().join("/"),
      employee_name: memberName(state, call.membership.id),
      employee_title: call.membership.title,
      company_name: call.organization.name,
    };
    // Only what the records know counts as filled in; a box's printed default is the template's own.
    const values: Record<string, string> = {};
    for (const field of template.fields) {
      const value = field.source ? sources[field.source] : null;
      if (value) values[field.key] = value;
    }
    return { values };
  });

  api.scoped("POST", "/v1/generated-documents", "recordGenerated", (call) => {
    const request = bodyOf(Generated, call.body);
    templateOf(call, request.templateId);
    const output = state.world.files.find((f) => f.id === request.outputFileId && f.organizationId === call.organization.id);
    if (!output) throw notFound("That generated file");
    if (request.referenceId) output.referenceId = request.referenceId;
    booksOf(state, call).generatedDocuments.push({ id: randomUUID(), templateId: request.templateId, name: request.name, outputFileId: output.id, createdAt: state.nowIso() });
  });

  api.scoped("GET", "/v1/document-presets{?templateId}", "documentPresets", (call) => {
    const templateId = call.query.get("templateId");
    return booksOf(state, call)
      .presets.filter((p) => !templateId || p.templateId === templateId)
      .map(({ templateId: _templateId, ...preset }) => preset);
  });

  api.scoped("POST", "/v1/document-presets", "saveDocumentPreset", (call) => {
    requireAdmin(call);
    const request = bodyOf(SaveDocumentPresetRequest, call.body);
    templateOf(call, request.templateId);
    const presets = booksOf(state, call).presets;
    const fields = { templateId: request.templateId, groupName: request.groupName, name: request.name, valuesJson: request.values, imageFileId: request.imageFileId };
    if (request.id) Object.assign(byId(presets, request.id, "That preset"), fields);
    else presets.push({ id: randomUUID(), ...fields });
  });

  api.scoped("DELETE", "/v1/document-presets/{presetId}", "archiveDocumentPreset", (call) => {
    requireAdmin(call);
    removeById(booksOf(state, call).presets, call.request.params.presetId, "That preset");
  });
}
