import { randomBytes, randomUUID } from "node:crypto";

import { ConnectMailboxRequest, FolderPath, MailServerSettings, OauthProvider, SetPermissionRequest, type MailboxTestProgress } from "@zarim/frontend/contract";
import { omit } from "@zarim/frontend/contract/fixtures";
import { z } from "zod";

import { Refusal, type Route } from "../http/route.js";
import type { MailboxTestRecord } from "../state/books.js";
import type { FolderRecord, MailboxRecord } from "../state/records.js";
import { atLeast, type StandinState } from "../state/store.js";
import { booksOf, byId, memberOf, requireCapability } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";

// Connecting mailboxes: provider sign-in, the server test, connect and disconnect, the stored
// connection settings, access grants, and folder changes carried out in the background.

const systemFolders = [["INBOX", "Inbox"], ["SENT", "Sent"], ["DRAFTS", "Drafts"], ["ARCHIVE", "Archive"], ["SPAM", "Junk"], ["TRASH", "Deleted"]] as const;

/** Settings as they are kept: never the passwords. */
function withoutPasswords(settings: z.output<typeof MailServerSettings>) {
  return omit(settings, "password", "smtpPassword");
}

const consentPath = "/oauth/consent";
/** How long the connector takes to answer a test, and how long an untaken test waits. */
export const connectorAnswersMs = 2_000;
export const untakenTestExpiresMs = 30_000;

function testProgress(test: MailboxTestRecord, now: number): z.output<typeof MailboxTestProgress> {
  const waited = now - test.startedAt;
  if (test.connector === "answers" && waited >= connectorAnswersMs) return { state: "DONE", result: test.result };
  if (test.connector === "absent" && waited >= untakenTestExpiresMs) return { state: "EXPIRED" };
  return { state: "PENDING" };
}

/** A new mailbox of the organisation with its system folders, managed by the member who connected it. */
function addMailbox(state: StandinState, organizationId: string, membershipId: string, fields: Pick<MailboxRecord, "address" | "displayName" | "kind" | "provider">): MailboxRecord {
  const address = fields.address.toLowerCase();
  if (state.world.mailboxes.some((mb) => mb.organizationId === organizationId && mb.address === address)) throw new Refusal(409, "MAILBOX_EXISTS", "That mailbox is already connected");
  const mailbox: MailboxRecord = {
    ...fields, id: randomUUID(), organizationId, address, state: "CONNECTING", aiWindowDays: null,
    access: { [membershipId]: "MANAGE" },
    sync: { lastSuccessAt: null, errorClass: "NONE", errorDetail: null, backlogDepth: 0, indexedCount: 0, initialIndexCompletedAt: null, quotaUsedBytes: null, quotaLimitBytes: null, serverTotal: 0 },
  };
  state.world.mailboxes.push(mailbox);
  state.world.folders.push(...systemFolders.map(([specialUse, name]): FolderRecord => ({ id: randomUUID(), mailboxId: mailbox.id, name, path: name, specialUse })));
  state.bumpDigest(organizationId);
  return mailbox;
}

const providerDomains = { GMAIL: "gmail.example", MICROSOFT: "outlook.example" } as const;

/**
 * The page a provider sign-in's address leads to, standing in for the provider: opening it
 * signs the member in with an address of the provider's domain and connects that mailbox; with
 * `error` (as the provider's redirect carries when consent is refused) the sign-in fails.
 */
export function oauthConsentRoutes(state: StandinState): Route[] {
  const page = (status: number, text: string) => ({ status, bytes: Buffer.from(`<!doctype html><title>Zarim sign-in</title><p>${text}</p>`), contentType: "text/html; charset=utf-8" });
  return [{
    method: "GET",
    pattern: consentPath,
    op: "oauthConsent",
    refuse: (refusal) => page(refusal.status, refusal.message),
    handle: (request) => {
      const handle = request.url.searchParams.get("state") ?? "";
      const found = Object.entries(state.world.books).map(([organizationId, books]) => ({ organizationId, attempt: books.oauthAttempts.get(handle) })).find((entry) => entry.attempt);
      const attempt = found?.attempt;
      if (!found || !attempt || attempt.outcome) throw new Refusal(404, "NOT_FOUND", "This sign-in is unknown or was finished already.");
      if (request.url.searchParams.has("error")) {
        attempt.outcome = { error: "The sign-in was cancelled at the provider" };
        return page(200, "Sign-in cancelled. You can close this window.");
      }
      const reconnected = attempt.reconnects && state.world.mailboxes.find((mb) => mb.id === attempt.reconnects);
      if (reconnected) {
        // Signed in again as the mailbox's own account: it syncs again, with what it had indexed.
        reconnected.state = "ACTIVE";
        reconnected.sync = { ...reconnected.sync, errorClass: "NONE", errorDetail: null };
        state.bumpDigest(found.organizationId);
        attempt.outcome = { address: reconnected.address, mailboxId: reconnected.id };
        return page(200, "Signed in. You can close this window and return to Zarim.");
      }
      const membership = state.world.memberships.find((m) => m.id === attempt.membershipId);
      const username = state.user(membership?.userId ?? "")?.username ?? "mailbox";
      const address = `${username}@${providerDomains[attempt.provider]}`;
      try {
        const mailbox = addMailbox(state, found.organizationId, attempt.membershipId, { address, displayName: address, kind: "SHARED", provider: attempt.provider });
        attempt.outcome = { address: mailbox.address, mailboxId: mailbox.id };
      } catch (refusal) {
        attempt.outcome = { error: refusal instanceof Error ? refusal.message : String(refusal) };
      }
      return page(200, "Signed in. You can close this window and return to Zarim.");
    },
  }];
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

  api.scoped("GET", "/v1/mailboxes/oauth/providers", "oauthProviders", (call) =>
    OauthProvider.options.map((provider) => ({ provider, ...booksOf(state, call).oauthProviders[provider] })),
  );

  api.scoped("POST", "/v1/mailboxes/oauth/start", "startOauth", (call) => {
    requireCapability(call, "mailbox.connect");
    const { provider, mailboxId } = bodyOf(z.object({ provider: OauthProvider, mailboxId: z.guid().optional() }), call.body);
    const books = booksOf(state, call);
    // A mailbox connected through its provider's sign-in is signed in again the same way: the
    // server keeps that provider's grant for it even where new sign-ins are not set up.
    const reconnects = mailboxId === undefined ? undefined : mailboxIn(call, mailboxId, "MANAGE");
    if (reconnects && reconnects.provider !== provider) throw invalid("That mailbox was not connected through this provider");
    if (!reconnects && !books.oauthProviders[provider].configured) throw new Refusal(409, "OAUTH_NOT_CONFIGURED", "Provider sign-in is not set up on this server");
    const handle = randomBytes(18).toString("base64url");
    books.oauthAttempts.set(handle, { provider, membershipId: call.membership.id, outcome: null, ...(reconnects ? { reconnects: reconnects.id } : {}) });
    return { state: handle, url: `${api.deps.origin}${consentPath}?state=${handle}` };
  });

  api.scoped("GET", "/v1/mailboxes/oauth/status{?state}", "oauthStatus", (call) => {
    const attempt = booksOf(state, call).oauthAttempts.get(call.query.get("state") ?? "");
    if (!attempt || attempt.membershipId !== call.membership.id) return { done: true, error: "That sign-in is unknown or has expired", address: null, mailboxId: null };
    if (!attempt.outcome) return { done: false, error: null, address: null, mailboxId: null };
    return "error" in attempt.outcome ? { done: true, error: attempt.outcome.error, address: null, mailboxId: null } : { done: true, error: null, ...attempt.outcome };
  });

  api.scoped("POST", "/v1/mailboxes/test", "testMailbox", (call) => {
    requireCapability(call, "mailbox.connect");
    const settings = bodyOf(MailServerSettings, call.body);
    // The outcome is settled now, so nothing of the settings (passwords least of all) is kept. A
    // host under .invalid fails, as an unknown host would.
    const outcome = (host: string) => (host.endsWith(".invalid") ? { ok: false, error: `The server ${host} could not be found` } : { ok: true });
    const books = booksOf(state, call);
    const testId = randomUUID();
    books.mailboxTests.set(testId, { startedAt: state.now(), connector: books.mailConnector, result: { imap: outcome(settings.imapHost), smtp: outcome(settings.smtpHost) } });
    return { testId, state: "PENDING" };
  });

  api.scoped("GET", "/v1/mailboxes/test/{testId}", "mailboxTestResult", (call) => {
    const test = booksOf(state, call).mailboxTests.get(call.request.params.testId ?? "");
    return test ? testProgress(test, state.now()) : { state: "EXPIRED" };
  });

  api.scoped("POST", "/v1/mailboxes", "connectMailbox", (call) => {
    requireCapability(call, "mailbox.connect");
    const request = bodyOf(ConnectMailboxRequest, call.body);
    if (request.provider !== "IMAP") throw new Refusal(409, "OAUTH_NOT_CONFIGURED", "Provider sign-in is not set up on this server");
    if (!request.imap) throw invalid("An IMAP mailbox needs its server settings");
    const mailbox = addMailbox(state, call.organization.id, call.membership.id, { address: request.address, displayName: request.displayName, kind: request.kind, provider: "IMAP" });
    booksOf(state, call).mailboxConnections.set(mailbox.id, withoutPasswords(request.imap));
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
    requireCapability(call, "mailbox.connect");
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
    // The moved messages change the mail as a move does.
    state.bumpDigest(call.organization.id);
    return finished(call);
  });

  api.scoped("GET", "/v1/folders/operations/{operationId}", "folderOperation", (call) => {
    const operation = booksOf(state, call).folderOperations.get(call.request.params.operationId ?? "");
    if (!operation) throw notFound("That folder change");
    return operation;
  });
}
