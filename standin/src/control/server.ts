import { createServer, type IncomingMessage, type Server } from "node:http";

import { OauthProvider } from "@zarim/frontend/contract";

import type { Fault } from "../faults/faults.js";
import { mailConnectorModes, type Controls } from "./controls.js";

// The control server for tests: plain HTTP on the loopback address only. Every call is a POST
// (or PUT) with a JSON body, so a web page cannot reach it without a preflight it never passes.

async function readJson(request: IncomingMessage): Promise<Record<string, unknown>> {
  const chunks: Buffer[] = [];
  for await (const chunk of request) chunks.push(chunk as Buffer);
  const text = Buffer.concat(chunks).toString("utf8");
  const value: unknown = text ? JSON.parse(text) : {};
  if (typeof value !== "object" || value === null || Array.isArray(value)) throw new Error("the body must be a JSON object");
  return value as Record<string, unknown>;
}

type Action = (body: Record<string, unknown>, match: RegExpExecArray) => unknown;

const organizationOf = (body: Record<string, unknown>) => (typeof body.organizationId === "string" ? body.organizationId : undefined);

function controlActions(controls: Controls): [string, RegExp, Action][] {
  return [
    ["POST", /^\/faults$/, (body) => controls.addFault(body as unknown as Fault)],
    ["POST", /^\/faults\/clear$/, () => controls.clearFaults()],
    ["POST", /^\/digest\/bump$/, (body) => controls.bumpDigest(typeof body.organizationId === "string" ? body.organizationId : undefined)],
    ["POST", /^\/outbox\/advance$/, (body) => controls.advanceOutbox({ ...(typeof body.organizationId === "string" ? { organizationId: body.organizationId } : {}), fail: body.fail === true })],
    ["PUT", /^\/outbox\/hold$/, (body) => controls.holdOutbox(body.held === true)],
    [
      "POST",
      /^\/messages\/deliver$/,
      (body) =>
        controls.deliverMessage({
          subject: String(body.subject ?? ""),
          fromAddress: String(body.fromAddress ?? ""),
          bodyHtml: String(body.bodyHtml ?? ""),
          remoteContentBlocked: body.remoteContentBlocked === true,
          attachments: (Array.isArray(body.attachments) ? (body.attachments as Record<string, unknown>[]) : []).map((file) => ({
            filename: String(file.filename ?? ""),
            mimeType: String(file.mimeType ?? ""),
            bytes: Buffer.from(String(file.bytesBase64 ?? ""), "base64"),
          })),
        }),
    ],
    [
      "POST",
      /^\/payments\/quote-contract$/,
      (body) =>
        controls.quoteContract({ paymentTitle: String(body.paymentTitle ?? ""), filename: String(body.filename ?? ""), pageNumber: Number(body.pageNumber ?? 1), quote: String(body.quote ?? "") }),
    ],
    ["POST", /^\/attachments\/([^/]+)\/pending$/, (body, match) => controls.attachmentPending(match[1] ?? "", Number(body.times ?? 1))],
    ["POST", /^\/attachments\/([^/]+)\/by-address$/, (_body, match) => controls.attachmentByAddress(match[1] ?? "")],
    ["POST", /^\/realtime\/sync-state$/, (body) => ({ delivered: controls.pushSyncState(body as { mailboxId: string; indexedCount?: number; backlogDepth?: number }) })],
    ["POST", /^\/realtime\/drop$/, () => ({ dropped: controls.dropRealtime() })],
    ["POST", /^\/releases$/, (body) => {
      const release = controls.publishRelease({ version: String(body.version), ...(typeof body.notes === "string" ? { notes: body.notes } : {}), ...(typeof body.bytesBase64 === "string" ? { bytes: Buffer.from(body.bytesBase64, "base64") } : {}) });
      return { version: release.version, fileName: release.fileName };
    }],
    ["PUT", /^\/policy$/, (body) => controls.setPolicy(body)],
    ["PUT", /^\/mail-connector$/, (body) => {
      const mode = mailConnectorModes.find((m) => m === body.mode);
      if (!mode) throw new Error(`mode must be one of ${mailConnectorModes.join(", ")}`);
      controls.setMailConnector(mode, organizationOf(body));
    }],
    ["PUT", /^\/oauth\/providers\/([A-Z]+)$/, (body, match) => {
      const provider = OauthProvider.options.find((p) => p === match[1]);
      if (!provider) throw new Error(`provider must be one of ${OauthProvider.options.join(", ")}`);
      controls.configureOauth(provider, { configured: body.configured === true, reason: typeof body.reason === "string" ? body.reason : null }, organizationOf(body));
    }],
    ["POST", /^\/texts\/longest$/, (body) => controls.fillTexts(String(body.usernamePrefix ?? ""))],
    ["POST", /^\/preflights$/, () => controls.preflights()],
    ["POST", /^\/reset$/, () => controls.reset()],
  ];
}

export async function startControlServer(controls: Controls): Promise<{ server: Server; origin: string }> {
  const actions = controlActions(controls);
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? "/", "http://127.0.0.1").pathname;
    const found = actions.map(([method, pattern, action]) => ({ method, match: pattern.exec(path), action })).find((a) => a.match && a.method === request.method);
    const answer = (status: number, body?: unknown) => {
      response.writeHead(status, body === undefined ? {} : { "content-type": "application/json" });
      response.end(body === undefined ? undefined : JSON.stringify(body));
    };
    if (!found?.match) return answer(404, { error: "no such control" });
    if (!String(request.headers["content-type"] ?? "").startsWith("application/json")) return answer(415, { error: "send application/json" });
    const match = found.match;
    readJson(request)
      .then((body) => {
        const result = found.action(body, match);
        answer(result === undefined ? 204 : 200, result);
      })
      .catch((error: unknown) => answer(400, { error: error instanceof Error ? error.message : String(error) }));
  });
  // As on the stand-in's own server: idle connections are the client's to close.
  server.keepAliveTimeout = 0;
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const address = server.address();
  const port = typeof address === "object" && address ? address.port : 0;
  return { server, origin: `http://127.0.0.1:${port}` };
}
