import { describe, expect, test } from "vitest";
import type { Mailbox } from "../../core/contract/index.js";
import { buildFolder, buildMailbox, buildMailboxSync } from "../../core/contract/fixtures/index.js";
import { listScope, stalledSentence, syncBannerText } from "./listScope.js";
import { moveCandidates, sourceMailboxes } from "./MoveMenu.js";
import { timeAgo } from "./timeAgo.js";
import { referenceTitle, todoTitle } from "./titles.js";

describe("titles from a subject", () => {
  test.each([
    ["RE: fw:Rv : Offer", "Offer"],
    ["Re: Fwd: Rooming list", "Rooming list"],
    ["FWD:FW:re:x", "x"],
    ["Regarding: the offer", "Regarding: the offer"],
    ["Offer re: price", "Offer re: price"],
  ])("the reference title of %j is %j", (subject, title) => {
    expect(referenceTitle(subject)).toBe(title);
  });

  test("a long subject gives a 140-character reference and a 200-character to-do", () => {
    const subject = "Re: " + "x".repeat(300);
    expect([referenceTitle(subject).length, todoTitle(subject).length]).toEqual([140, 200]);
  });
});

describe("timeAgo", () => {
  const now = Date.parse("2025-03-14T12:00:00Z");
  const back = (minutes: number) => new Date(now - minutes * 60_000).toISOString();
  test.each([
    [1, "a moment ago"],
    [2, "2 minutes ago"],
    [59, "59 minutes ago"],
    [60, "1 hour ago"],
    [90, "2 hours ago"],
    [23 * 60 + 30, "1 day ago"],
    [3 * 24 * 60, "3 days ago"],
  ])("%i minutes back: %s", (minutes, text) => {
    expect(timeAgo(back(minutes), now)).toBe(text);
  });
});

describe("what the list says about sync", () => {
  const indexing = (indexedCount: number, serverTotal?: number): Mailbox =>
    buildMailbox({ sync: buildMailboxSync({ initialIndexCompletedAt: null, indexedCount, ...(serverTotal === undefined ? {} : { serverTotal }) }) });
  const behind = (backlogDepth: number) => buildMailbox({ sync: buildMailboxSync({ backlogDepth }) });

  test.each([
    ["one mailbox indexing with a known total", [indexing(1200, 5000)], "Syncing — 1,200 of 5,000 messages"],
    ["an unknown total", [indexing(1200)], "Syncing — 1,200 messages"],
    ["a total no greater than the count", [indexing(40, 40)], "Syncing — 40 messages"],
    ["two indexing, summed", [indexing(10, 20), indexing(5, 30)], "Syncing — 15 of 50 messages"],
    ["a backlog of one", [behind(1)], "Catching up — 1 message behind"],
    ["a backlog of several", [behind(1840), behind(2)], "Catching up — 1,842 messages behind"],
    ["nothing to say", [behind(0)], null],
  ])("%s", (_case, mailboxes, text) => {
    expect(syncBannerText(listScope(mailboxes, true, null))).toBe(text);
  });

  test("a mailbox with a sync error neither indexes nor counts as behind, but is stalled", () => {
    const failing = buildMailbox({ sync: buildMailboxSync({ initialIndexCompletedAt: null, errorClass: "TRANSIENT", backlogDepth: 9 }) });
    const scope = listScope([failing], true, null);
    expect([scope.indexing, scope.backlog, scope.stalled]).toEqual([false, 0, [failing]]);
  });

  test("outside the unified view only the active mailbox counts", () => {
    const paused = buildMailbox({ address: "paused@x.example", state: "PAUSED" });
    const active = buildMailbox({ address: "fine@x.example" });
    expect(listScope([paused, active], true, null).stalled).toEqual([paused]);
    expect(listScope([paused, active], false, active.id).stalled).toEqual([]);
  });

  test.each([
    ["NONE", true],
    [undefined, true],
    ["READ", false],
  ] as const)("an active mailbox at level %s has no read access: %s", (level, locked) => {
    const mailbox = buildMailbox(level === undefined ? {} : { level });
    if (level === undefined) delete (mailbox as { level?: string }).level;
    expect(listScope([mailbox], false, mailbox.id).noReadAccess).toBe(locked);
  });

  test("the stalled sentence names one mailbox or counts several, with the newest arrival", () => {
    const now = Date.parse("2025-03-14T12:00:00Z");
    const stalled = (address: string, lastSuccessAt: string | null) =>
      buildMailbox({ address, state: "ERROR", sync: buildMailboxSync({ lastSuccessAt }) });
    const one = [stalled("ops@x.example", "2025-03-14T09:00:00Z")];
    const three = [stalled("a@x", "2025-03-12T12:00:00Z"), stalled("b@x", "2025-03-14T11:00:00Z"), stalled("c@x", null)];
    expect(stalledSentence(one, listScope(one, true, null).lastArrival, now)).toBe(
      "ops@x.example is not syncing — last new mail arrived 3 hours ago. Nothing newer will appear until it is fixed.",
    );
    expect(stalledSentence(three, listScope(three, true, null).lastArrival, now)).toBe(
      "3 mailboxes are not syncing — last new mail arrived 1 hour ago. Nothing newer will appear until it is fixed.",
    );
    expect(stalledSentence([stalled("c@x", null)], null, now)).toBe("c@x is not syncing. Nothing newer will appear until it is fixed.");
  });

  test("the last arrival is the stalled mailboxes' own, not that of a healthy one beside them", () => {
    const now = Date.parse("2025-03-14T12:00:00Z");
    const broken = buildMailbox({ address: "ops@x.example", state: "ERROR", sync: buildMailboxSync({ lastSuccessAt: "2025-03-11T12:00:00Z" }) });
    const healthy = buildMailbox({ sync: buildMailboxSync({ lastSuccessAt: "2025-03-14T11:59:50Z" }) });
    const scope = listScope([broken, healthy], true, null);
    expect(stalledSentence(scope.stalled, scope.lastArrival, now)).toBe(
      "ops@x.example is not syncing — last new mail arrived 3 days ago. Nothing newer will appear until it is fixed.",
    );
  });
});

describe("move targets", () => {
  const boxA = "00000000-0000-4000-8000-00000000aaaa";
  const boxB = "00000000-0000-4000-8000-00000000bbbb";
  const rows = [
    { id: "m1", mailboxId: boxA },
    { id: "m2", mailboxId: boxB },
  ];

  test("the source mailboxes come from the rows and the open message", () => {
    expect([...sourceMailboxes(["m1"], rows, null)]).toEqual([boxA]);
    expect([...sourceMailboxes(["m1", "m2"], rows, null)]).toEqual([boxA, boxB]);
    expect([...sourceMailboxes(["m3"], rows, { id: "m3", mailboxId: boxB })]).toEqual([boxB]);
  });

  test("drafts and other mailboxes' folders are never offered, the search matches paths, at most 60 show", () => {
    const folders = [
      buildFolder({ mailboxId: boxA, path: "Drafts", specialUse: "DRAFTS" }),
      buildFolder({ mailboxId: boxB, path: "Clients/B", specialUse: "CUSTOM" }),
      ...Array.from({ length: 80 }, (_, i) => buildFolder({ mailboxId: boxA, path: `Clients/A${i}`, specialUse: "CUSTOM" })),
    ];
    const paths = (list: { path: string }[]) => list.map((folder) => folder.path);
    expect(moveCandidates(folders, new Set([boxA]), " CLIENTS/A7").length).toBe(11);
    expect(moveCandidates(folders, new Set([boxA]), "").length).toBe(60);
    expect(paths(moveCandidates(folders, new Set([boxB]), ""))).toEqual(["Clients/B"]);
    expect(paths(moveCandidates(folders, new Set(), "draft"))).toEqual([]);
  });
});
