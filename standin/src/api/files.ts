import { randomUUID } from "node:crypto";

import { Refusal } from "../http/route.js";
import type { SignedUrls } from "../storage/signedUrls.js";
import { invalid, isUuid, notFound, objectBody, type ApiRoutes, type ScopedCall } from "./define.js";

// Stored files: the upload in three steps through a pre-signed address, and the download address.

export function fileRoutes(api: ApiRoutes, urls: SignedUrls): void {
  const { state } = api.deps;
  const fileOf = (call: ScopedCall) => {
    const file = state.world.files.find((f) => f.id === call.request.params.fileId && f.organizationId === call.organization.id);
    if (!file) throw notFound("That file");
    return file;
  };

  api.scoped("POST", "/v1/files/upload", "uploadFile", ({ body, organization }) => {
    const request = objectBody(body);
    if (typeof request.filename !== "string" || request.filename.length < 1 || request.filename.length > 255) throw invalid("filename must be 1 to 255 characters");
    if (!Number.isInteger(request.sizeBytes) || Number(request.sizeBytes) < 0) throw invalid("sizeBytes must be a whole number");
    if (request.referenceId !== undefined && request.referenceId !== null && !isUuid(request.referenceId)) throw invalid("referenceId must be an identifier");
    const id = randomUUID();
    state.world.files.push({
      id, organizationId: organization.id, filename: request.filename, mimeType: typeof request.mimeType === "string" ? request.mimeType : "application/octet-stream",
      sizeBytes: Number(request.sizeBytes), referenceId: (request.referenceId as string | null | undefined) ?? null, purpose: request.purpose === "ASSET" ? "ASSET" : "DOCUMENT",
      state: "PENDING", bytes: null, createdAt: state.nowIso(),
    });
    return { uploadUrl: urls.address("upload", id), fileId: id };
  });

  api.scoped("POST", "/v1/files/{fileId}/confirm", "confirmUpload", (call) => {
    const file = fileOf(call);
    const { ok } = objectBody(call.body);
    if (ok === true && !file.bytes) throw new Refusal(409, "UPLOAD_MISSING", "The file's bytes have not arrived");
    file.state = ok === true ? "READY" : "FAILED";
    return { ok: file.state === "READY" };
  });

  api.scoped("GET", "/v1/files/{fileId}/url", "fileUrl", (call) => {
    const file = fileOf(call);
    if (file.state !== "READY") throw notFound("That file");
    return { url: urls.address("download", file.id) };
  });
}
