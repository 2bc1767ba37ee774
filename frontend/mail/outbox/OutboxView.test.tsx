import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { buildActiveWorkspace, buildMailbox, buildMailDigest, buildSessionBootstrap } from "../../core/contract/fixtures/index.js";
import { useNoticeStore } from "../../core/notices/noticeStore.js";
import { useSessionStore } from "../../core/session/index.js";
import { useDigestPoller, useMailStore } from "../../core/stores/index.js";
import { demoIds, fakeClock, settle, until, type StoreRig } from "../../core/stores/testing/standinStores.js";
import { ALREADY_GONE, OutboxView } from "./OutboxView.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";

const rig = screenRig({ each: "api" });
/** The signed-in member, the author of every item unless a test says otherwise. */
const me = "0b9d2a7e-1c4f-4e8a-9d3b-5f6a7c8d9e01";

beforeEach(() => {
  useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ membershipId: me }) }) });
  useMailStore.setState({ mailboxes: [] });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  useDigestPoller.getState().reset();
});

type OutboxRecord = StoreRig["harness"]["standin"]["state"]["world"]["outbox"][number];

/** The server's outbox, replacing the seeded one and held where it is. */
function serverOutbox(items: Partial<OutboxRecord>[]): OutboxRecord[] {
  const world = rig.harness.standin.state.world;
  rig.harness.standin.controls.holdOutbox(true);
  world.outbox = items.map((item, index) => ({
    id: crypto.randomUUID(),
    mailboxId: demoIds.mailboxes.ops,
    createdByMembershipId: me,
    state: "SCHEDULED",
    subject: `Item ${index + 1}`,
    to: ["karin@nordviktimber.example"],
    cc: [],
    bcc: [],
    bodyText: null,
    bodyHtml: null,
    inReplyToEmailId: null,
    referenceId: null,
    attachments: [],
    sendAfter: "2026-03-02T09:00:00.000Z",
    error: null,
    ...item,
  }));
  return world.outbox;
}

const loads = () => rig.callsOf("outbox").length;
const answered = (count: number, what = `load ${count}`) => until(() => loads() === count && rig.unanswered() === 0, what);
const rowTexts = () => [...document.querySelectorAll(".outbox-row")].map((row) => [row.className, row.textContent]);

async function mount() {
  render(<OutboxView />);
  await answered(1);
  await until(() => document.querySelector(".skeleton-row") === null, "the first answer drawn");
}

describe("what the view shows", () => {
  test("a skeleton until the first answer", async () => {
    rig.harness.standin.controls.addFault({ op: "outbox", kind: "delay", ms: 200 });
    render(<OutboxView />);
    expect(screen.getByRole("region", { name: "Outbox" }).querySelectorAll(".skeleton-row")).toHaveLength(5);
    await until(() => screen.queryByText("Outbox") !== null, "the list");
  });

  test("pending items first with Cancel; a failure shows its error in place of the blurb and can be opened; the notice is singular", async () => {
    serverOutbox([
      { state: "FAILED", subject: "Rates", error: "Mailbox full." },
      { state: "SENT", subject: "Done", to: [] },
      { state: "SCHEDULED", subject: "", to: ["a@x.example", "b@x.example"] },
    ]);
    await mount();
    const when = new Date("2026-03-02T09:00:00.000Z").toLocaleString(undefined, { month: "short", day: "numeric", hour: "numeric", minute: "2-digit" });
    expect(rowTexts()).toEqual([
      ["outbox-row tone-accent", `Scheduled(no subject)to a@x.example, b@x.example · ${when}Waiting for the time you choseCancel`],
      ["outbox-row tone-bad", `FailedRatesto karin@nordviktimber.example · ${when}Mailbox full.Open`],
      ["outbox-row tone-ok", `SentDoneto — · ${when}Accepted by the mail server`],
    ]);
    expect(screen.getByRole("status").textContent).toBe(
      "1 message could not be sent. The text is kept — open the failure to see what the server said.",
    );
  });

  test("an empty outbox shows the empty card", async () => {
    serverOutbox([]);
    await mount();
    expect(screen.getByRole("heading", { name: "Nothing waiting to go out" })).toBeTruthy();
    expect(screen.queryByRole("status")).toBeNull();
  });

  test("a failed load shows the failure with Try again, never the empty card; trying again shows the items", async () => {
    serverOutbox([{ state: "FAILED" }, { state: "FAILED" }]);
    rig.harness.standin.controls.addFault({ op: "outbox", kind: "drop", times: 1 });
    await mount();
    expect(screen.queryByRole("heading", { name: "Nothing waiting to go out" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await answered(2);
    await until(() => screen.queryByRole("status") !== null, "the items after the retry");
    expect(screen.getByRole("status").textContent).toMatch(/^2 messages could not be sent/);
    expect(screen.queryByRole("button", { name: "Try again" })).toBeNull();
  });
});

describe("cancelling", () => {
  test.each([
    { name: "in time", sentMeanwhile: false, alert: [], row: "Cancelled" },
    { name: "after the server sent it", sentMeanwhile: true, alert: [[ALREADY_GONE]], row: "Sent" },
  ])("$name", async ({ sentMeanwhile, alert, row }) => {
    const [item] = serverOutbox([{ state: "QUEUED", subject: "Proof of delivery" }]);
    const alerts = vi.fn();
    vi.stubGlobal("alert", alerts);
    await mount();
    if (sentMeanwhile && item) item.state = "SENT";
    rig.harness.standin.controls.addFault({ op: "cancelSend", kind: "delay", ms: 150 });
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    const stopping = screen.getByRole("button", { name: "Stopping…" }) as HTMLButtonElement;
    expect(stopping.disabled).toBe(true);
    await until(() => screen.queryByRole("button", { name: "Stopping…" }) === null, "the end of the cancellation");
    expect(alerts.mock.calls).toEqual(alert);
    expect(loads()).toBe(2);
    await until(() => document.querySelector(".outbox-state")?.textContent === row, `the row to show ${row}`);
    expect(screen.queryByRole("button", { name: "Cancel" })).toBeNull();
  });

  test("a refused cancellation goes to the window's notices and the button comes back", async () => {
    useNoticeStore.setState({ notices: [] });
    serverOutbox([{ state: "SCHEDULED" }]);
    rig.harness.standin.controls.addFault({ op: "cancelSend", kind: "status", status: 409, envelope: { code: "CONFLICT", message: "No" } });
    await mount();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await until(() => useNoticeStore.getState().notices.length === 1, "the notice");
    expect(useNoticeStore.getState().notices[0]?.message).toBe("No");
    await settle(20);
    expect(screen.getByRole("button", { name: "Cancel" })).toBeTruthy();
  });
});

describe("who may stop a message", () => {
  const colleague = "5c1e7f3a-2b6d-4c9e-8a1f-3d4b5c6e7f80";
  test.each([
    { name: "one's own, from a mailbox one only reads", author: me, level: "READ", offered: true },
    { name: "a colleague's, from a mailbox one only reads", author: colleague, level: "READ", offered: false },
    { name: "a colleague's, from a mailbox one sends from", author: colleague, level: "FULL", offered: true },
    { name: "a colleague's, from a mailbox one does not have", author: colleague, level: null, offered: false },
  ] as const)("$name", async ({ author, level, offered }) => {
    serverOutbox([{ state: "SCHEDULED", createdByMembershipId: author }]);
    if (level) useMailStore.setState({ mailboxes: [buildMailbox({ id: demoIds.mailboxes.ops, level })] });
    await mount();
    expect(screen.queryByRole("button", { name: "Cancel" }) !== null).toBe(offered);
  });
});

describe("a failed message", () => {
  beforeEach(() => useMailStore.setState({ mailboxes: [buildMailbox({ id: demoIds.mailboxes.ops, level: "FULL" })] }));

  const failedOne = () =>
    serverOutbox([
      { state: "FAILED", subject: "Rates", to: ["karin@nordviktimber.example"], cc: ["ops@nordviktimber.example"], bodyText: "Rates for March attached.", error: "Mailbox full." },
    ]);

  test("opens to what the server said and the kept text, and goes out again unchanged", async () => {
    const [item] = failedOne();
    await mount();
    expect(screen.queryByRole("group", { name: "The failed message" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Open" }));
    const opened = screen.getByRole("group", { name: "The failed message" });
    expect(opened.textContent).toContain("Mailbox full.");
    expect(opened.querySelector(".outbox-kept")?.textContent).toBe("Rates for March attached.");
    fireEvent.click(screen.getByRole("button", { name: "Send again" }));
    await until(() => document.querySelector(".outbox-state")?.textContent === "Queued", "the row to show Queued");
    expect(rig.callsOf("retrySend")).toEqual([[item?.id]]);
    expect(item).toMatchObject({ state: "QUEUED", error: null, subject: "Rates", bodyText: "Rates for March attached." });
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.queryByRole("button", { name: "Open" })).toBeNull();
  });

  test("from a mailbox one only reads it can be read and written again, not sent again", async () => {
    useMailStore.setState({ mailboxes: [buildMailbox({ id: demoIds.mailboxes.ops, level: "READ" })] });
    failedOne();
    await mount();
    fireEvent.click(screen.getByRole("button", { name: "Open" }));
    expect(screen.getByRole("group", { name: "The failed message" }).textContent).toContain("Mailbox full.");
    expect(screen.queryByRole("button", { name: "Send again" })).toBeNull();
    expect(screen.getByRole("button", { name: "Edit" })).toBeTruthy();
  });

  test("Edit writes it again in compose from the kept message", async () => {
    useMailStore.setState({ composeOpen: false, composePrefill: null });
    failedOne();
    await mount();
    fireEvent.click(screen.getByRole("button", { name: "Open" }));
    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    expect(useMailStore.getState()).toMatchObject({
      composeOpen: true,
      composePrefill: { mailboxId: demoIds.mailboxes.ops, to: ["karin@nordviktimber.example"], cc: ["ops@nordviktimber.example"], subject: "Rates", bodyText: "Rates for March attached." },
    });
  });
});

describe("reloading", () => {
  test("every 4 s while something is pending, never once nothing is; a new outbox count loads again", async () => {
    vi.useFakeTimers(fakeClock);
    const [item] = serverOutbox([{ state: "SCHEDULED" }]);
    await mount();
    await act(() => vi.advanceTimersByTimeAsync(4_000));
    await answered(2);
    if (item) item.state = "SENT";
    await act(() => vi.advanceTimersByTimeAsync(4_000));
    await answered(3);
    await until(() => rowTexts().some(([, text]) => text?.startsWith("Sent")), "the sent item drawn");
    await act(() => vi.advanceTimersByTimeAsync(12_000));
    await settle(50);
    expect(loads()).toBe(3);

    act(() => useDigestPoller.setState({ digest: buildMailDigest({ outbox: { waiting: 0, failed: 1 } }) }));
    await answered(4);
    act(() => useDigestPoller.setState({ digest: buildMailDigest({ outbox: { waiting: 0, failed: 1 }, token: "other" }) }));
    await settle(50);
    expect(loads()).toBe(4);
  });

  test("a hidden window makes no 4 s reloads; shown again, the next tick reloads", async () => {
    vi.useFakeTimers(fakeClock);
    serverOutbox([{ state: "SCHEDULED" }]);
    await mount();
    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    try {
      await act(() => vi.advanceTimersByTimeAsync(12_000));
      await settle(50);
      expect(loads()).toBe(1);
    } finally {
      visibility.mockRestore();
    }
    await act(() => vi.advanceTimersByTimeAsync(4_000));
    await answered(2);
  });
});
