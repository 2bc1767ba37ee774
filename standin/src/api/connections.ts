import { randomUUID } from "node:crypto";

import { ConnectMailboxRequest, MailServerSettings, SetPermissionRequest } from "@zarim/frontend/contract";
import { omit } from "@zarim/frontend/contract/fixtures";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import type { FolderRecord, MailboxRecord } from "../state/records.js";
import { atLeast } from "../state/store.js";
import { booksOf, byId, memberOf, requireCapability } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";

// Connecting mailboxes: provider sign-in, the server test, connect and disconnect, the stored
// connection settings, access grants, and folder changes carried out in the background.

const providers = ["GMAIL", "MICROSOFT"] as const;
const systemFolders = [["INBOX", "Inbox"], ["SENT", "Sent"], ["DRAFTS", "Drafts"], ["ARCHIVE", "Archive"], ["SPAM", "Junk"], ["TRASH", "Deleted"]] as const;
const FolderPath = z.string().trim().min(1).max(255).refine((path) => !path.split("/").some((part) => part === "" || part === "." || part === ".."), "must be a folder path");

/** Settings as they are kept: never the passwords. */
function withoutPasswords(settings: z.output<typeof MailServerSettings>) {
  return omit(settings, "password", "smtpPassword");
}

export function connectionRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const mailboxIn = (call: ScopedCall, mailboxId: unknown, level: "FULL" | "MANAGE") => {
    const mailbox = state.world.mailboxes.find((mb) => mb.id === mailboxId && mb.organizationId === call.organization.id);
    if (!mailbox) throw notFound("That mailbox");
    if (!atLeast(mailbox.access[call.membership.id], level)) throw new Refusal(403, "MAILBOX_FORBIDDEN", "You may not change that mailbox");
    return mailbox;
  };
  const folderIn = (call: ScopedCall) => {
    const folder = state.world.folders.find((f) => f.id === call.request.params.folderId);
    const mailbox = folder && mailboxIn(call, folder.mailboxId, "FULL");
    if (!folder || !mailbox) throw notFound("That folder");
    if (folder.specialUse !== "CUSTOM") throw new Refusal(409, "SYSTEM_FOLDER", "That folder belongs to the mail server and cannot be changed");
    return folder;
  };
  const finished = (call: ScopedCall) => {
    const operationId = randomUUID();
    booksOf(state, call).folderOperations.set(operationId, { state: "DONE", error: null });
    return { operationId };
  };

  api.scoped("GET", "/v1/mailboxes/oauth/providers", "oauthProviders", () =>
    providers.map((provider) => ({ provider, configured: false, reason: "Provider sign-in is not set up on this server; connect the mailbox with its IMAP settings" })),
  );

  api.scoped("POST", "/v1/mailboxes/oauth/start", "startOauth", (call) => {
    requireCapability(call, "mailbox.connect");
    bodyOf(z.object({ provider: z.enum(providers) }), call.body);
    throw new Refusal(409, "OAUTH_NOT_CONFIGURED", "Provider sign-in is not set up on this server");
  });

  api.scoped("GET", "/v1/mailboxes/oauth/status", "oauthStatus", (call) => {
    const attempt = booksOf(state, call).oauthAttempts.get(call.query.get("state") ?? "");
    return attempt ? { done: false, error: null, address: null, mailboxId: null } : { done: true, error: "That sign-in is unknown or has expired", address: null, mailboxId: null };
  });

  api.scoped("POST", "/v1/mailboxes/test", "testMailbox", (call) => {
    requireCapability(call, "mailbox.connect");
    const settings = bodyOf(MailServerSettings, call.body);
    // No connector runs here: a host under .invalid fails, as an unknown host would.
    const outcome = (host: string) => (host.endsWith(".invalid") ? { ok: false, error: `The server ${host} could not be found` } : { ok: true });
    const testId = randomUUID();
    booksOf(state, call).mailboxTests.set(testId, { state: "DONE", result: { imap: outcome(settings.imapHost), smtp: outcome(settings.smtpHost) } });
    return { testId, state: "PENDING" };
  });

  api.scoped("GET", "/v1/mailboxes/test/{testId}", "mailboxTestResult", (call) => booksOf(state, call).mailboxTests.get(call.request.params.testId ?? "") ?? { state: "EXPIRED" });

  api.scoped("POST", "/v1/mailboxes", "connectMailbox", (call) => {
    requireCapability(call, "mailbox.connect");
    const request = bodyOf(ConnectMailboxRequest, call.body);
    if (request.provider !== "IMAP") throw new Refusal(409, "OAUTH_NOT_CONFIGURED", "Provider sign-in is not set up on this server");
    if (!request.imap) throw invalid("An IMAP mailbox needs its server settings");
    const address = request.address.toLowerCase();
    if (state.world.mailboxes.some((mb) => mb.organizationId === call.organization.id && mb.address === address)) throw new Refusal(409, "MAILBOX_EXISTS", "That mailbox is already connected");
    const mailbox: MailboxRecord = {
      id: randomUUID(), organizationId: call.organization.id, address, displayName: request.displayName, kind: request.kind, provider: "IMAP", state: "CONNECTING", aiWindowDays: null,
      access: { [call.membership.id]: "MANAGE" },
      sync: { lastSuccessAt: null, errorClass: "NONE", errorDetail: null, backlogDepth: 0, indexedCount: 0, initialIndexCompletedAt: null, quotaUsedBytes: null, quotaLimitBytes: null, serverTotal: 0 },
    };
    state.world.mailboxes.push(mailbox);
    state.world.folders.push(...systemFolders.map(([specialUse, name]): FolderRecord => ({ id: randomUUID(), mailboxId: mailbox.id, name, path: name, specialUse })));
    booksOf(state, call).mailboxConnections.set(mailbox.id, withoutPasswords(request.imap));
    state.bumpDigest(call.organization.id);
    return { mailboxId: mailbox.id };
  });

  api.scoped("DELETE", "/v1/mailboxes/{mailboxId}", "disconnectMailbox", (call) => {
    requireCapability(call, "mailbox.connect");
    const mailbox = mailboxIn(call, call.request.params.mailboxId, "MANAGE");
    const world = state.world;
    world.mailboxes = world.mailboxes.filter((mb) => mb !== mailbox);
    world.folders = world.folders.filter((f) => f.mailboxId !== mailbox.id);
    world.messages = world.messages.filter((m) => m.mailboxId !== mailbox.id);
    world.outbox = world.outbox.filter((o) => o.mailboxId !== mailbox.id);
    booksOf(state, call).mailboxConnections.delete(mailbox.id);
    state.bumpDigest(call.organization.id);
  });

  api.scoped("GET", "/v1/mailboxes/{mailboxId}/connection", "mailboxConnection", (call) => {
    const mailbox = mailboxIn(call, call.request.params.mailboxId, "MANAGE");
    const domain = mailbox.address.split("@")[1] ?? "mail.example";
    return booksOf(state, call).mailboxConnections.get(mailbox.id) ?? { imapHost: `imap.${domain}`, imapPort: 993, imapSecure: true, smtpHost: `smtp.${domain}`, smtpPort: 465, smtpSecure: true, username: mailbox.address };
  });

  api.scoped("POST", "/v1/mailboxes/{mailboxId}/reconnect", "reconnectMailbox", (call) => {
    const mailbox = mailboxIn(call, call.request.params.mailboxId, "MANAGE");
    const settings = bodyOf(MailServerSettings.partial(), call.body);
    if (mailbox.provider !== "IMAP" && Object.keys(settings).length > 0) throw invalid("Server settings apply to IMAP mailboxes only");
    const connections = booksOf(state, call).mailboxConnections;
    const kept = omit(settings, "password", "smtpPassword");
    const known = connections.get(mailbox.id);
    if (known) connections.set(mailbox.id, { ...known, ...kept });
    mailbox.state = "ACTIVE";
    mailbox.sync = { ...mailbox.sync, errorClass: "NONE", errorDetail: null };
    state.bumpDigest(call.organization.id);
  });

  api.scoped("PUT", "/v1/mailboxes/permissions", "setPermission", (call) => {
    requireCapability(call, "mailbox.grant");
    const { membershipId, mailboxId, level } = bodyOf(SetPermissionRequest, call.body);
    const member = memberOf(state, call, membershipId);
    const mailbox = byId(state.world.mailboxes.filter((mb) => mb.organizationId === call.organization.id), mailboxId, "That mailbox");
    const others = Object.entries(mailbox.access).filter(([id]) => id !== member.id);
    mailbox.access = Object.fromEntries(level === "NONE" ? others : [...others, [member.id, level]]);
  });

  api.scoped("POST", "/v1/folders", "createFolder", (call) => {
    const { mailboxId, path } = bodyOf(z.object({ mailboxId: z.guid(), path: FolderPath }), call.body);
    const mailbox = mailboxIn(call, mailboxId, "FULL");
    if (state.world.folders.some((f) => f.mailboxId === mailbox.id && f.path.toLowerCase() === path.toLowerCase())) throw new Refusal(409, "FOLDER_EXISTS", "That folder exists already");
    state.world.folders.push({ id: randomUUID(), mailboxId: mailbox.id, name: path.split("/").at(-1) ?? path, path, specialUse: "CUSTOM" });
    return finished(call);
  });

  api.scoped("POST", "/v1/folders/{folderId}/rename", "renameFolder", (call) => {
    const folder = folderIn(call);
    const { path } = bodyOf(z.object({ path: FolderPath }), call.body);
    folder.path = path;
    folder.name = path.split("/").at(-1) ?? path;
    return finished(call);
  });

  api.scoped("DELETE", "/v1/folders/{folderId}", "deleteFolder", (call) => {
    const folder = folderIn(call);
    // What the folder held goes to the mailbox's deleted items.
    const trash = state.world.folders.find((f) => f.mailboxId === folder.mailboxId && f.specialUse === "TRASH");
    for (const message of state.world.messages) if (message.folderId === folder.id && trash) message.folderId = trash.id;
    state.world.folders = state.world.folders.filter((f) => f !== folder);
    return finished(call);
  });

  api.scoped("GET", "/v1/folders/operations/{operationId}", "folderOperation", (call) => {
    const operation = booksOf(state, call).folderOperations.get(call.request.params.operationId ?? "");
    if (!operation) throw notFound("That folder change");
    return operation;
  });
}
