// @vitest-environment node
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { create } from "zustand";
import type { MailDigest } from "../contract/index.js";
import { DIGEST_INTERVAL_MS, digestPollerCreator, digestSignatures, type DigestPage, type DigestPoller } from "./digestPoller.js";
import { fakeClock, settle, startStoreRig, until, type StoreRig } from "./testing/standinStores.js";

let rig: StoreRig;
let page: DigestPage & { shown: boolean; focus: boolean; isOffline: boolean };

beforeAll(async () => {
  rig = await startStoreRig();
});
afterAll(() => rig.close());
beforeEach(() => {
  rig.renew();
  page = {
    shown: true,
    focus: true,
    isOffline: false,
    visible: () => page.shown,
    focused: () => page.focus,
    offline: () => page.isOffline,
    setOffline: (offline) => {
      page.isOffline = offline;
    },
  };
});
afterEach(() => vi.useRealTimers());

const newPoller = () => create<DigestPoller>()(digestPollerCreator(rig.context, page));
const polls = () => rig.callsOf("digest").length;

async function ticks(count: number) {
  for (let i = 0; i < count; i++) {
    vi.advanceTimersByTime(DIGEST_INTERVAL_MS);
    await settle(10);
    await until(() => rig.unanswered() === 0, "the digest answer");
  }
}

describe("ticks", () => {
  test.each([
    { name: "a hidden page polls only at the start", shown: true, focus: true, hideAfterStart: true, ticks: 4, polls: 1 },
    { name: "a focused window polls every tick", shown: true, focus: true, hideAfterStart: false, ticks: 4, polls: 5 },
    { name: "an unfocused window polls on every 4th tick", shown: true, focus: false, hideAfterStart: false, ticks: 8, polls: 3 },
  ])("$name", async ({ focus, hideAfterStart, ticks: count, polls: expected }) => {
    vi.useFakeTimers(fakeClock);
    page.focus = focus;
    const poller = newPoller();
    poller.getState().start();
    poller.getState().start();
    await until(() => poller.getState().digest !== null, "the first digest");
    if (hideAfterStart) page.shown = false;
    await ticks(count);
    expect(polls()).toBe(expected);
    poller.getState().stop();
  });

  test("hidden ticks are not counted: the unfocused poll comes on the 4th visible tick", async () => {
    vi.useFakeTimers(fakeClock);
    page.focus = false;
    const poller = newPoller();
    poller.getState().start();
    await until(() => polls() === 1, "the first poll");
    await ticks(2);
    page.shown = false;
    await ticks(5);
    page.shown = true;
    await ticks(1);
    expect(polls()).toBe(1);
    await ticks(1);
    expect(polls()).toBe(2);
    poller.getState().stop();
  });
});

describe("answers", () => {
  test("two network failures in a row mean offline; a refusal between them does not reset the count; a success clears it", async () => {
    const poller = newPoller();
    const { controls } = rig.harness.standin;
    const outcomes: boolean[] = [];
    for (const fault of ["drop", "status", "drop", null] as const) {
      if (fault === "drop") controls.addFault({ op: "digest", kind: "drop", times: 1 });
      if (fault === "status") controls.addFault({ op: "digest", kind: "status", status: 503, times: 1 });
      await poller.getState().poll();
      outcomes.push(page.isOffline);
    }
    expect(outcomes).toEqual([false, false, true, false]);
    controls.addFault({ op: "digest", kind: "drop", times: 1 });
    await poller.getState().poll();
    expect(page.isOffline).toBe(false);
  });

  test("an unchanged token keeps the same digest; a change anywhere gives a new one", async () => {
    const poller = newPoller();
    await poller.getState().poll();
    const first = poller.getState().digest;
    await poller.getState().poll();
    expect(poller.getState().digest).toBe(first);
    rig.harness.standin.controls.bumpDigest();
    await poller.getState().poll();
    expect(poller.getState().digest).not.toBe(first);
  });

  test("calls during a request join it", async () => {
    rig.harness.standin.controls.addFault({ op: "digest", kind: "delay", ms: 100, times: 1 });
    const poller = newPoller();
    await Promise.all([poller.getState().poll(), poller.getState().poll()]);
    expect(polls()).toBe(1);
  });
});

test("signatures", () => {
  const digest: MailDigest = {
    at: "2024-05-01T10:00:00.000Z",
    mailboxes: [
      { id: "a", state: "ACTIVE", lastSuccessAt: null, indexedCount: 5, backlogDepth: 2, errorClass: "NONE", initialIndexCompletedAt: null, newestAt: "2024-05-01T09:00:00.000Z" },
      { id: "b", state: "PAUSED", lastSuccessAt: null, indexedCount: 0, backlogDepth: 0, errorClass: "TRANSIENT", initialIndexCompletedAt: null, newestAt: null },
    ],
    outbox: { waiting: 1, failed: 2 },
    suggestions: 3,
    notifications: 4,
    token: "t",
  };
  expect(digestSignatures(digest)).toEqual({
    mail: "a:2024-05-01T09:00:00.000Z|b:",
    sync: "a:5:2:NONE:ACTIVE|b:0:0:TRANSIENT:PAUSED",
    outbox: "1:2",
    suggestions: 3,
    notifications: 4,
  });
  expect(digestSignatures({ ...digest, mailboxes: [] }).mail).toBe("");
  expect(digestSignatures(null)).toEqual({ mail: "", sync: "", outbox: "0:0", suggestions: 0, notifications: 0 });
});
