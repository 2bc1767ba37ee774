import { createHmac, timingSafeEqual } from "node:crypto";

import { Refusal, type Reply, type Route } from "../http/route.js";
import type { StandinState } from "../state/store.js";

// Pre-signed upload and download addresses on the stand-in's own origin. An address carries its
// expiry and an HMAC of the action, file and expiry, so it needs no API headers.

const lifetimeMs = 10 * 60_000;
/** The largest file an upload address takes. */
const uploadLimit = 64 * 1024 * 1024;

/** What an address lets its holder do: put a file's bytes, get them, or get a mail attachment's. */
type Action = "upload" | "download" | "attachment";

export class SignedUrls {
  constructor(
    private readonly secret: Buffer,
    private readonly origin: string,
    private readonly clock: () => number,
  ) {}

  address(action: Action, fileId: string): string {
    const expires = this.clock() + lifetimeMs;
    return `${this.origin}/storage/v1/${action}/${fileId}?expires=${expires}&signature=${this.sign(action, fileId, expires)}`;
  }

  /** Refuses an address whose signature does not hold or that has expired. */
  check(action: Action, fileId: string, query: URLSearchParams): void {
    const expires = Number(query.get("expires"));
    const given = Buffer.from(query.get("signature") ?? "", "base64url");
    const expected = Buffer.from(this.sign(action, fileId, expires), "base64url");
    if (given.length !== expected.length || !timingSafeEqual(given, expected)) throw new Refusal(403, "SIGNATURE_INVALID", "This address is not valid");
    if (!(expires > this.clock())) throw new Refusal(403, "ADDRESS_EXPIRED", "This address has expired");
  }

  private sign(action: string, fileId: string, expires: number): string {
    return createHmac("sha256", this.secret).update(`${action}\n${fileId}\n${expires}`).digest("base64url");
  }
}

const plainRefusal = (refusal: Refusal): Reply => ({ status: refusal.status, json: { error: refusal.code, message: refusal.message } });

const disposition = (filename: string) => ({ "content-disposition": `attachment; filename="${encodeURIComponent(filename)}"` });

export function storageRoutes(state: StandinState, urls: SignedUrls): Route[] {
  const file = (fileId: string | undefined) => {
    const found = state.world.files.find((f) => f.id === fileId);
    if (!found) throw new Refusal(404, "NOT_FOUND", "No such object");
    return found;
  };
  return [
    {
      method: "PUT",
      pattern: "/storage/v1/upload/{fileId}",
      op: "storageUpload",
      bodyLimit: uploadLimit,
      refuse: plainRefusal,
      handle: async (request) => {
        urls.check("upload", request.params.fileId ?? "", request.url.searchParams);
        const stored = file(request.params.fileId);
        if (stored.state !== "PENDING") throw new Refusal(409, "ALREADY_UPLOADED", "This address was used already");
        stored.bytes = await request.body();
        stored.sizeBytes = stored.bytes.length;
        const type = request.headers["content-type"];
        if (type) stored.mimeType = type;
        return { status: 200, json: { key: stored.id } };
      },
    },
    {
      method: "GET",
      pattern: "/storage/v1/download/{fileId}",
      op: "storageDownload",
      refuse: plainRefusal,
      handle: (request) => {
        urls.check("download", request.params.fileId ?? "", request.url.searchParams);
        const stored = file(request.params.fileId);
        if (!stored.bytes) throw new Refusal(404, "NOT_FOUND", "No such object");
        return { status: 200, bytes: stored.bytes, contentType: stored.mimeType, headers: disposition(stored.filename) };
      },
    },
    {
      method: "GET",
      pattern: "/storage/v1/attachment/{attachmentId}",
      op: "storageAttachment",
      refuse: plainRefusal,
      handle: (request) => {
        urls.check("attachment", request.params.attachmentId ?? "", request.url.searchParams);
        const attachment = state.world.attachments.find((a) => a.id === request.params.attachmentId);
        if (!attachment) throw new Refusal(404, "NOT_FOUND", "No such object");
        return { status: 200, bytes: attachment.bytes, contentType: attachment.mimeType, headers: disposition(attachment.filename) };
      },
    },
  ];
}
