import { randomUUID } from "node:crypto";

import type { OauthProvider } from "@zarim/frontend/contract";

import type { Fault } from "../faults/faults.js";
import type { FaultTable } from "../faults/faults.js";
import type { Column, RealtimeService } from "../realtime/service.js";
import type { MailConnector } from "../state/books.js";
import { demoIds } from "../state/seed.js";
import type { ClientPolicySettings, StandinState } from "../state/store.js";
import type { PublishRequest, Release, Releases } from "../updates/releases.js";

// What tests may do to a running stand-in, in process or through the control server.

export const mailConnectorModes: readonly MailConnector[] = ["answers", "stalls", "absent"];

const syncStateColumns: Column[] = [
  { name: "organization_id", type: "uuid" },
  { name: "mailbox_id", type: "uuid" },
  { name: "indexed_count", type: "int4" },
  { name: "backlog_depth", type: "int4" },
  { name: "error_class", type: "text" },
  { name: "last_success_at", type: "timestamptz" },
  { name: "updated_at", type: "timestamptz" },
];

const nextState = { SCHEDULED: "QUEUED", QUEUED: "SENDING", SENDING: "SENT" } as const;

export class Controls {
  constructor(
    private readonly state: StandinState,
    private readonly faults: FaultTable,
    private readonly realtime: RealtimeService,
    private readonly releases: Releases,
  ) {}

  addFault(fault: Fault): void {
    this.faults.add(fault);
  }

  clearFaults(): void {
    this.faults.clear();
  }

  bumpDigest(organizationId: string = demoIds.organization): void {
    this.state.bumpDigest(organizationId);
  }

  /** Moves every waiting outbox message one step on; a message that is sent lands in its Sent folder. */
  advanceOutbox(options: { organizationId?: string; fail?: boolean } = {}): { id: string; state: string }[] {
    const organizationId = options.organizationId ?? demoIds.organization;
    const mailboxes = this.state.world.mailboxes.filter((mb) => mb.organizationId === organizationId);
    const moved: { id: string; state: string }[] = [];
    for (const item of this.state.world.outbox) {
      const mailbox = mailboxes.find((mb) => mb.id === item.mailboxId);
      if (!mailbox || !(item.state in nextState)) continue;
      const next = nextState[item.state as keyof typeof nextState];
      if (next === "SENT" && options.fail) {
        item.state = "FAILED";
        item.error = "The mail server refused the message.";
      } else {
        item.state = next;
      }
      if (item.state === "SENT") this.fileSent(item.id, mailbox.id, mailbox.address);
      moved.push({ id: item.id, state: item.state });
    }
    this.state.bumpDigest(organizationId);
    return moved;
  }

  /** Puts a message into the demo workspace's operations inbox, newest of all; answers its id. */
  deliverMessage(delivery: { subject: string; fromAddress: string; bodyHtml: string; remoteContentBlocked: boolean }): { id: string } {
    const mailboxId = demoIds.mailboxes.ops;
    const inbox = this.state.world.folders.find((f) => f.mailboxId === mailboxId && f.specialUse === "INBOX");
    if (!inbox) throw new Error("the demo inbox is missing");
    const id = randomUUID();
    const threadId = randomUUID();
    this.state.world.threads.push({ id: threadId, assignedMembershipId: null, replyingMembershipId: null });
    this.state.world.messages.unshift({
      id, mailboxId, folderId: inbox.id, threadId, fromAddress: delivery.fromAddress, fromName: null, toAddresses: ["ops@lindqvisthale.example"], ccAddresses: [],
      bccAddresses: [], replyTo: null, messageId: `<${id}@standin.invalid>`, subject: delivery.subject, bodyText: null, bodyHtml: delivery.bodyHtml,
      sentAt: this.state.nowIso(), isRead: false, isStarred: false, isOutbound: false, referenceId: null, tags: [], remoteContentBlocked: delivery.remoteContentBlocked,
      trackersBlocked: delivery.remoteContentBlocked ? 1 : 0, bodyPending: false, analysisState: "NOT_ANALYZED",
    });
    this.state.bumpDigest(demoIds.organization);
    return { id };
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
    const row = () => ({
      organization_id: mailbox.organizationId,
      mailbox_id: mailbox.id,
      indexed_count: mailbox.sync.indexedCount,
      backlog_depth: mailbox.sync.backlogDepth,
      error_class: mailbox.sync.errorClass,
      last_success_at: mailbox.sync.lastSuccessAt,
      updated_at: this.state.nowIso(),
    });
    const old = row();
    mailbox.sync.indexedCount = change.indexedCount ?? mailbox.sync.indexedCount + 1;
    if (change.backlogDepth !== undefined) mailbox.sync.backlogDepth = change.backlogDepth;
    mailbox.sync.lastSuccessAt = this.state.nowIso();
    this.state.bumpDigest(mailbox.organizationId);
    return this.realtime.publishUpdate("mailbox_sync_state", syncStateColumns, row(), old, mailbox.organizationId);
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

  reset(): void {
    this.state.reset();
    this.releases.reset();
    this.faults.clear();
  }

  private fileSent(outboxId: string, mailboxId: string, address: string): void {
    const item = this.state.world.outbox.find((o) => o.id === outboxId);
    const sent = this.state.world.folders.find((f) => f.mailboxId === mailboxId && f.specialUse === "SENT");
    if (!item || !sent) return;
    const threadId = randomUUID();
    this.state.world.threads.push({ id: threadId, assignedMembershipId: null, replyingMembershipId: null });
    this.state.world.messages.unshift({
      id: randomUUID(), mailboxId, folderId: sent.id, threadId, fromAddress: address, fromName: null, toAddresses: [...item.to], ccAddresses: [],
      bccAddresses: [], replyTo: null, messageId: `<${outboxId}@standin.invalid>`, subject: item.subject, bodyText: "", bodyHtml: null,
      sentAt: this.state.nowIso(), isRead: true, isStarred: false, isOutbound: true, referenceId: null, tags: [], remoteContentBlocked: false,
      trackersBlocked: 0, bodyPending: false, analysisState: "NOT_ANALYZED",
    });
  }
}
