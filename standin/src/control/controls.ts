import { randomUUID } from "node:crypto";

import type { OauthProvider } from "@zarim/frontend/contract";

import { libraryFiles } from "../api/documents.js";
import type { Fault } from "../faults/faults.js";
import type { FaultTable } from "../faults/faults.js";
import { deliver, fail, isPending } from "../mail/outbox.js";
import type { RealtimeService } from "../realtime/service.js";
import { publishSyncState, syncStateRow } from "../realtime/syncState.js";
import type { MailConnector } from "../state/books.js";
import { newThread, storedMessage } from "../state/messages.js";
import { demoIds } from "../state/seed.js";
import type { ClientPolicySettings, StandinState } from "../state/store.js";
import { fillTextsToLimits } from "../testing/longTexts.js";
import type { PublishRequest, Release, Releases } from "../updates/releases.js";

// What tests may do to a running stand-in, in process or through the control server.

export const mailConnectorModes: readonly MailConnector[] = ["answers", "stalls", "absent"];

export class Controls {
  constructor(
    private readonly state: StandinState,
    private readonly faults: FaultTable,
    private readonly realtime: RealtimeService,
    private readonly releases: Releases,
    private readonly traffic: Traffic,
  ) {}

  /** How many cross-origin preflights the service has answered since it started. */
  preflights(): { count: number } {
    return { count: this.traffic.preflights };
  }

  /** How many requests reached the operation since the last reset. */
  servedCount(op: string): number {
    return this.traffic.served.get(op) ?? 0;
  }

  addFault(fault: Fault): void {
    this.faults.add(fault);
  }

  clearFaults(): void {
    this.faults.clear();
  }

  bumpDigest(organizationId: string = demoIds.organization): void {
    this.state.bumpDigest(organizationId);
  }

  /** Moves every waiting outbox message one step on; a message that is sent lands in its Sent folder, or fails when asked to. */
  advanceOutbox(options: { organizationId?: string; fail?: boolean } = {}): { id: string; state: string }[] {
    const organizationId = options.organizationId ?? demoIds.organization;
    const mailboxes = new Set(this.state.world.mailboxes.filter((mb) => mb.organizationId === organizationId).map((mb) => mb.id));
    const moved: { id: string; state: string }[] = [];
    for (const item of this.state.world.outbox) {
      if (!mailboxes.has(item.mailboxId) || !isPending(item)) continue;
      if (item.state !== "SENDING") item.state = item.state === "SCHEDULED" ? "QUEUED" : "SENDING";
      else if (options.fail) fail(item, "The mail server refused the message.");
      else deliver(this.state, item);
      moved.push({ id: item.id, state: item.state });
    }
    this.state.bumpDigest(organizationId);
    return moved;
  }

  /** Holds the outbox (nothing goes out by itself) or lets it send what is due again. */
  holdOutbox(held: boolean): void {
    this.state.outboxHeld = held;
  }

  /** Puts a message into the demo workspace's operations inbox, newest of all; answers its id. */
  deliverMessage(delivery: {
    subject: string;
    fromAddress: string;
    bodyHtml: string;
    remoteContentBlocked: boolean;
    attachments?: { filename: string; mimeType: string; bytes: Uint8Array }[];
  }): { id: string } {
    const mailboxId = demoIds.mailboxes.ops;
    const inbox = this.state.world.folders.find((f) => f.mailboxId === mailboxId && f.specialUse === "INBOX");
    if (!inbox) throw new Error("the demo inbox is missing");
    const id = randomUUID();
    const threadId = randomUUID();
    this.state.world.threads.push(newThread(threadId));
    this.state.world.messages.unshift(
      storedMessage({
        id, mailboxId, folderId: inbox.id, threadId, fromAddress: delivery.fromAddress, fromName: null, toAddresses: ["ops@lindqvisthale.example"], ccAddresses: [],
        bccAddresses: [], replyTo: null, messageId: `<${id}@standin.invalid>`, subject: delivery.subject, bodyText: null, bodyHtml: delivery.bodyHtml,
        sentAt: this.state.nowIso(), isRead: false, isStarred: false, isOutbound: false, referenceId: null, tags: [], remoteContentBlocked: delivery.remoteContentBlocked,
        trackersBlocked: delivery.remoteContentBlocked ? 1 : 0, bodyPending: false, analysisState: "NOT_ANALYZED",
      }),
    );
    for (const file of delivery.attachments ?? [])
      this.state.world.attachments.push({ id: randomUUID(), messageId: id, filename: file.filename, mimeType: file.mimeType, isInline: false, bytes: Buffer.from(file.bytes) });
    this.state.bumpDigest(demoIds.organization);
    return { id };
  }

  /** A passed contract check on a demo payment that quotes a passage of a library document, as the check finds one. */
  quoteContract(check: { paymentTitle: string; filename: string; pageNumber: number; quote: string }): void {
    const organizationId = demoIds.organization;
    const payment = this.state.books(organizationId).payments.find((p) => p.title === check.paymentTitle);
    const file = libraryFiles(this.state, organizationId).find((f) => f.filename === check.filename);
    if (!payment || !file) throw new Error("no such payment or document");
    payment.checks.unshift({
      id: randomUUID(), checkKind: "AMOUNT", outcome: "PASSED", contractFileId: file.id, contractFilename: file.filename, expectedText: null,
      expectedMinor: payment.amountMinor, actualMinor: payment.amountMinor, differenceMinor: 0, pageNumber: check.pageNumber, quote: check.quote,
    });
    this.state.bumpDigest(organizationId);
  }

  /** The next `times` answers for the attachment say it is still being fetched. */
  attachmentPending(attachmentId: string, times: number): void {
    this.state.pendingAttachments.set(attachmentId, times);
  }

  /** Answers the attachment with a pre-signed download address instead of its content. */
  attachmentByAddress(attachmentId: string): void {
    this.state.attachmentsByAddress.add(attachmentId);
  }

  /** Changes a mailbox's sync state and pushes the row to realtime subscribers; answers how many got it. */
  pushSyncState(change: { mailboxId: string; indexedCount?: number; backlogDepth?: number }): number {
    const mailbox = this.state.world.mailboxes.find((mb) => mb.id === change.mailboxId);
    if (!mailbox) throw new Error(`no mailbox ${change.mailboxId}`);
    const old = syncStateRow(mailbox, this.state.nowIso());
    mailbox.sync.indexedCount = change.indexedCount ?? mailbox.sync.indexedCount + 1;
    if (change.backlogDepth !== undefined) mailbox.sync.backlogDepth = change.backlogDepth;
    mailbox.sync.lastSuccessAt = this.state.nowIso();
    this.state.bumpDigest(mailbox.organizationId);
    return publishSyncState(this.realtime, mailbox, old, this.state.nowIso());
  }

  /** Decides how the workspace's mail connector treats the server tests started from now on. */
  setMailConnector(mode: MailConnector, organizationId: string = demoIds.organization): void {
    this.state.books(organizationId).mailConnector = mode;
  }

  /** Sets up (or takes away) a provider's sign-in for the workspace. */
  configureOauth(provider: OauthProvider, setting: { configured: boolean; reason?: string | null }, organizationId: string = demoIds.organization): void {
    this.state.books(organizationId).oauthProviders[provider] = { configured: setting.configured, reason: setting.reason ?? null };
  }

  /** Cuts the realtime connections; answers how many were open. */
  dropRealtime(): number {
    return this.realtime.dropConnections();
  }

  publishRelease(request: PublishRequest): Release {
    return this.releases.publish(request);
  }

  setPolicy(policy: Partial<ClientPolicySettings>): void {
    Object.assign(this.state.policy, policy);
  }

  /** Gives every displayed text of the organisation of the logins `usernamePrefix` its longest form. */
  fillTexts(usernamePrefix: string): void {
    fillTextsToLimits(this.state, usernamePrefix);
    for (const organization of this.state.world.organizations) if (organization.usernamePrefix === usernamePrefix) this.state.bumpDigest(organization.id);
  }

  reset(): void {
    this.state.reset();
    this.releases.reset();
    this.faults.clear();
    this.traffic.served.clear();
  }
}

/** What the service counts of the requests it is sent. */
export interface Traffic {
  preflights: number;
  /** Requests that reached an operation, by its name, since the last reset. */
  served: Map<string, number>;
}
