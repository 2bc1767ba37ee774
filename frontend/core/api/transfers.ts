import { toBase64 } from "../base64.js";
import { announceChanges } from "./changes.js";
import { ApiError } from "./errors.js";
import { segment, toQuery, type QueryRecord } from "./query.js";
import type { RequestCache } from "./requestCache.js";
import type { RequestCore } from "./requestCore.js";
import { answeredWithin, TRANSFER_TIME_LIMIT_MS } from "./timeLimit.js";

export const ATTACHMENT_POLLS = 40;
export const ATTACHMENT_WAIT_MS = 1_500;
const OCTET_STREAM = "application/octet-stream";

export type UploadPurpose = "DOCUMENT" | "ASSET";

export interface AttachmentContent {
  contentBase64: string;
  mimeType: string;
  filename: string;
}

export interface UploadSource {
  name: string;
  type: string;
  size: number;
  bytes: () => Promise<ArrayBuffer>;
}

interface AttachmentAnswer {
  contentBase64?: string;
  url?: string;
  pending?: boolean;
  mimeType?: string;
  filename?: string;
}

interface PendingUpload {
  uploadUrl: string;
  fileId: string;
}

export interface TransferDeps {
  core: RequestCore;
  cache: RequestCache;
  apiBase: string;
  fetch?: typeof fetch;
}

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export function createTransfers({ core, cache, apiBase, fetch: send = (i, o) => globalThis.fetch(i, o) }: TransferDeps) {
  const { apiRequest } = core;

  // One transfer outside the JSON path, its answer read by `read`; a transfer that has not
  // finished within its time limit counts as one that got no answer.
  function transfer<T>(input: string, init: RequestInit, read: (answer: Response) => Promise<T>): Promise<T> {
    return answeredWithin(TRANSFER_TIME_LIMIT_MS, async (signal) => read(await send(input, { ...init, signal })));
  }

  async function attachment(attachmentId: string): Promise<AttachmentContent> {
    for (let poll = 0; poll < ATTACHMENT_POLLS; poll++) {
      const answer = ((await apiRequest("GET", `/v1/attachments/${segment(attachmentId)}`)) ?? {}) as AttachmentAnswer;
      const mimeType = answer.mimeType || OCTET_STREAM;
      const filename = answer.filename || "attachment";
      // An empty file is an answer too: its content is the empty text.
      if (typeof answer.contentBase64 === "string" && (answer.contentBase64 !== "" || answer.pending !== true))
        return { contentBase64: answer.contentBase64, mimeType, filename };
      if (answer.url) {
        const bytes = await transfer(answer.url, { method: "GET" }, (download) => {
          if (!download.ok) throw new ApiError(download.status, "ATTACHMENT_FETCH", "Could not download the attachment");
          return download.arrayBuffer();
        });
        return { contentBase64: toBase64(bytes), mimeType, filename };
      }
      if (answer.pending !== true) break;
      await wait(ATTACHMENT_WAIT_MS);
    }
    throw new ApiError(
      504,
      "ATTACHMENT_TIMEOUT",
      "The attachment is taking too long to fetch — the mail connector may be offline.",
    );
  }

  async function uploadFile(
    file: UploadSource,
    referenceId?: string | null,
    purpose: UploadPurpose = "DOCUMENT",
  ): Promise<{ fileId: string }> {
    const mimeType = file.type || OCTET_STREAM;
    const { uploadUrl, fileId } = (await apiRequest("POST", "/v1/files/upload", {
      filename: file.name,
      mimeType,
      sizeBytes: file.size,
      referenceId: referenceId ?? null,
      purpose,
    })) as PendingUpload;
    const confirm = `/v1/files/${segment(fileId)}/confirm`;
    try {
      const refused = await transfer(uploadUrl, { method: "PUT", headers: { "content-type": mimeType }, body: await file.bytes() }, async (put) => !put.ok);
      if (refused) throw new Error("The upload was refused");
      await apiRequest("POST", confirm, { ok: true });
    } catch (failure) {
      await apiRequest("POST", confirm, { ok: false }).catch(() => undefined);
      throw failure;
    } finally {
      cache.invalidate("files");
      announceChanges(["files/"]);
    }
    return { fileId };
  }

  async function reviseFile(fileId: string, pdf: Uint8Array<ArrayBuffer>): Promise<void> {
    const file = `/v1/files/${segment(fileId)}`;
    const sizeBytes = pdf.byteLength;
    const { uploadUrl } = (await apiRequest("POST", `${file}/revise`, { sizeBytes })) as PendingUpload;
    const refused = await transfer(uploadUrl, { method: "PUT", headers: { "content-type": "application/pdf" }, body: pdf }, async (put) => !put.ok);
    if (refused) throw new Error("The save was refused");
    await apiRequest("POST", `${file}/revise/confirm`, { sizeBytes });
    cache.invalidate("files");
    announceChanges(["files/"]);
  }

  async function fileBytes(fileId: string): Promise<ArrayBuffer> {
    const { url } = (await apiRequest("GET", `/v1/files/${segment(fileId)}/url`)) as { url: string };
    return transfer(url, { method: "GET" }, (download) => {
      if (!download.ok) throw new Error("Could not open that document");
      return download.arrayBuffer();
    });
  }

  async function exportPayments(filter: QueryRecord): Promise<string> {
    return transfer(`${apiBase}/v1/payments/export${toQuery(filter)}`, { method: "GET", headers: await core.baseHeaders() }, (answer) => {
      if (!answer.ok) throw new Error("That export could not be produced");
      return answer.text();
    });
  }

  // An export moves its run on, however it ended: the run and its payments are read again.
  async function exportPaymentBatch(batchId: string): Promise<string> {
    const address = `${apiBase}/v1/payments/batches/${segment(batchId)}/export`;
    try {
      return await transfer(address, { method: "POST", headers: await core.baseHeaders() }, (answer) => {
        if (!answer.ok) throw new ApiError(answer.status, "INTERNAL", "The export failed");
        return answer.text();
      });
    } finally {
      cache.invalidate("payments/");
      announceChanges(["payments/"]);
    }
  }

  return { attachment, uploadFile, reviseFile, fileBytes, exportPayments, exportPaymentBatch };
}

export type Transfers = ReturnType<typeof createTransfers>;
