import { publishSyncState, syncStateRow } from "../realtime/syncState.js";
import type { RealtimeService } from "../realtime/service.js";
import type { MailboxRecord } from "../state/records.js";
import type { StandinState } from "../state/store.js";

// A sync asked of a mailbox that is still catching up runs to its end in a few seconds, as the
// mail connector would: the backlog turns into indexed mail step by step, each step reaches the
// realtime subscribers and the digest, and the last one marks the first index complete.

export const syncDurationMs = 3_000;
const stepMs = 500;

export interface SyncRun {
  startedAt: number;
  indexedAtStart: number;
  backlogAtStart: number;
}

const catchingUp = (mailbox: MailboxRecord) => mailbox.sync.backlogDepth > 0 || mailbox.sync.initialIndexCompletedAt === null;

export class MailboxSyncs {
  private timer: NodeJS.Timeout | null = null;

  constructor(
    private readonly state: StandinState,
    private readonly realtime: RealtimeService,
  ) {}

  /** Asks the mailbox to sync; answers whether a sync started (only a connected mailbox syncs). */
  start(mailbox: MailboxRecord): boolean {
    if (mailbox.state !== "ACTIVE" && mailbox.state !== "CONNECTING") return false;
    if (catchingUp(mailbox) && !this.state.syncRuns.has(mailbox.id)) {
      this.state.syncRuns.set(mailbox.id, { startedAt: this.state.now(), indexedAtStart: mailbox.sync.indexedCount, backlogAtStart: mailbox.sync.backlogDepth });
      this.tick();
    }
    return true;
  }

  /** Brings every running sync to where the clock says it is. */
  advance(): void {
    const now = this.state.now();
    for (const [mailboxId, run] of this.state.syncRuns) {
      const mailbox = this.state.world.mailboxes.find((mb) => mb.id === mailboxId);
      if (!mailbox) {
        this.state.syncRuns.delete(mailboxId);
        continue;
      }
      const done = Math.min(1, (now - run.startedAt) / syncDurationMs);
      const indexed = Math.round(run.backlogAtStart * done);
      const old = syncStateRow(mailbox, this.state.nowIso());
      if (done < 1 && indexed === run.backlogAtStart - mailbox.sync.backlogDepth) continue;
      mailbox.sync.indexedCount = run.indexedAtStart + indexed;
      mailbox.sync.backlogDepth = run.backlogAtStart - indexed;
      mailbox.sync.lastSuccessAt = this.state.nowIso();
      if (done === 1) {
        mailbox.sync.initialIndexCompletedAt ??= this.state.nowIso();
        if (mailbox.state === "CONNECTING") mailbox.state = "ACTIVE";
        this.state.syncRuns.delete(mailboxId);
      }
      this.state.bumpDigest(mailbox.organizationId);
      publishSyncState(this.realtime, mailbox, old, this.state.nowIso());
    }
  }

  close(): void {
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
  }

  /** Steps on by itself while a sync runs, so that subscribers hear it without asking. */
  private tick(): void {
    if (this.timer) return;
    this.timer = setTimeout(() => {
      this.timer = null;
      this.advance();
      if (this.state.syncRuns.size > 0) this.tick();
    }, stepMs);
    this.timer.unref();
  }
}
