import type { SyncRun } from "../mail/syncRuns.js";
import { emptyBooks, type Books } from "./books.js";
import { buildLookups } from "./lookups.js";
import { seedWorld, type SeedOptions } from "./seed.js";
import type { AccessLevel, Membership, Organization, UserAccount, World } from "./records.js";

// The run's state: the seeded world, replaced whole by a reset, and the lookups every service shares.

export interface ClientPolicySettings {
  minSupportedVersion: string;
  latestVersion: string;
  severity: "OPTIONAL" | "RECOMMENDED" | "FORCED";
  notes: string | null;
  publishedAt: string | null;
}

const accessRank: Record<AccessLevel, number> = { NONE: 0, READ: 1, FULL: 2, MANAGE: 3 };

export function atLeast(level: AccessLevel | undefined, wanted: AccessLevel): boolean {
  return accessRank[level ?? "NONE"] >= accessRank[wanted];
}

export class StandinState {
  world: World;
  /** Attachment id to the number of answers that still say "pending". */
  readonly pendingAttachments = new Map<string, number>();
  /** Attachments answered with a download address instead of their content. */
  readonly attachmentsByAddress = new Set<string>();
  policy: ClientPolicySettings;
  /** While held, the outbox sends nothing by itself; tests move it on. */
  outboxHeld = false;
  /** Syncs under way, by mailbox. */
  readonly syncRuns = new Map<string, SyncRun>();

  constructor(
    private readonly seed: Omit<SeedOptions, "now"> & { clock: () => number; clientPortalDomain: string },
    private readonly clientVersion: string,
  ) {
    this.world = seedWorld({ ...seed, now: seed.clock() });
    buildLookups(this.world);
    this.policy = this.initialPolicy();
  }

  now(): number {
    return this.seed.clock();
  }

  /** The domain under which every client portal gets its own host name. */
  get clientPortalDomain(): string {
    return this.seed.clientPortalDomain;
  }

  nowIso(): string {
    return new Date(this.seed.clock()).toISOString();
  }

  reset(): void {
    this.world = seedWorld({ ...this.seed, now: this.seed.clock() });
    buildLookups(this.world);
    this.pendingAttachments.clear();
    this.attachmentsByAddress.clear();
    this.policy = this.initialPolicy();
    this.outboxHeld = false;
    this.syncRuns.clear();
  }

  /** Marks the organisation's digest as changed. */
  bumpDigest(organizationId: string): void {
    this.world.digestRevision[organizationId] = (this.world.digestRevision[organizationId] ?? 0) + 1;
  }

  /** The organisation's books, begun empty the first time they are asked for. */
  books(organizationId: string): Books {
    return (this.world.books[organizationId] ??= emptyBooks());
  }

  user(userId: string): UserAccount | undefined {
    return this.world.users.find((u) => u.id === userId);
  }

  organization(organizationId: string): Organization | undefined {
    return this.world.organizations.find((o) => o.id === organizationId);
  }

  /** The user's active memberships, in the order the organisations were made. */
  membershipsOf(userId: string): Membership[] {
    return this.world.memberships.filter((m) => m.userId === userId && m.status === "ACTIVE");
  }

  membership(userId: string, organizationId: string): Membership | undefined {
    return this.membershipsOf(userId).find((m) => m.organizationId === organizationId);
  }

  /** The mailboxes of the organisation that the membership may read. */
  readableMailboxes(membership: Membership) {
    return this.world.mailboxes.filter((mb) => mb.organizationId === membership.organizationId && atLeast(mb.access[membership.id], "READ"));
  }

  /** The suggestions waiting in the membership's queue: proposed, not snoozed, of mail it may read. */
  queuedSuggestions(membership: Membership) {
    const readable = new Set(this.readableMailboxes(membership).map((mb) => mb.id));
    const now = this.now();
    return this.world.suggestions.filter(
      (s) => s.organizationId === membership.organizationId && s.state === "PROPOSED" && (!s.mailboxId || readable.has(s.mailboxId)) && !(s.snoozeUntil && Date.parse(s.snoozeUntil) > now),
    );
  }

  private initialPolicy(): ClientPolicySettings {
    return { minSupportedVersion: this.clientVersion, latestVersion: this.clientVersion, severity: "OPTIONAL", notes: null, publishedAt: null };
  }
}
