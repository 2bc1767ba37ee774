import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { buildMailDigest, buildNotification } from "../../core/contract/fixtures/index.js";
import { createFakeHost, type FakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { useDigestPoller, useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { demoIds, settle, until } from "../../core/stores/testing/standinStores.js";
import { NotificationCentre } from "./NotificationCentre.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

const rig = screenRig({ each: "api" });
let host: FakeHost;

beforeEach(() => {
  host = createFakeHost();
  host.handle("plugin:notification|is_permission_granted", () => true);
  host.handle("plugin:notification|notify", () => null);
  host.install();
});
afterEach(() => {
  cleanup();
  host.uninstall();
  useNavigationStore.getState().reset();
  useMailStore.getState().reset();
  useWorkStore.getState().reset();
  useDigestPoller.getState().reset();
});

type Row = ReturnType<typeof buildNotification>;

/** Mira's notifications on the server, newest first, replacing the seeded ones. */
function serverRows(rows: Row[]) {
  const books = rig.harness.standin.state.books(demoIds.organization);
  const mira = rig.harness.standin.state.world.memberships.find(
    (m) => m.userId === demoIds.users.mira && m.organizationId === demoIds.organization,
  );
  if (!mira) throw new Error("no membership for mira");
  const hour = 3_600_000;
  books.notifications = rows.map((row, index) => ({ ...row, createdAt: new Date(Date.now() - (index + 1) * hour).toISOString(), membershipId: mira.id }));
  return books.notifications;
}

const osRow = (title: string, change: Partial<Row> = {}) => buildNotification({ channel: "os", title, body: `${title} body`, ...change });
const shown = () => host.calls.filter((c) => c.cmd === "plugin:notification|notify").map((c) => (c.args.options as { title: string }).title);
const bell = () => screen.getByRole("button", { name: /^Notifications/ });
/** A new notification count in the digest, as the poller reports it. */
const digestCount = (notifications: number) =>
  act(() => useDigestPoller.setState({ digest: buildMailDigest({ notifications, token: `n${notifications}` }) }));

async function mount(rows: Row[]) {
  const held = serverRows(rows);
  render(<NotificationCentre />);
  await until(() => rig.callsOf("notificationInbox").length > 0, "the first load");
  await answered(rig, "the first load");
  await settle(20);
  return held;
}

describe("handing over to the operating system", () => {
  test("eight due rows: five notices in the order received, all eight marked delivered; read or other rows are never shown", async () => {
    const due = Array.from({ length: 8 }, (_, i) => osRow(`Due ${i + 1}`));
    const held = await mount([
      ...due.slice(0, 2),
      osRow("Read already", { readAt: new Date().toISOString() }),
      buildNotification({ title: "In the app" }),
      ...due.slice(2),
    ]);
    await until(() => rig.callsOf("markNotificationsDelivered").length === 1, "the delivery mark");
    await answered(rig, "the delivery mark");
    await until(() => rig.callsOf("notificationInbox").length === 2, "the re-read the mark announced");
    await answered(rig, "the re-read the mark announced");
    expect(shown()).toEqual(["Due 1", "Due 2", "Due 3", "Due 4", "Due 5"]);
    expect(rig.callsOf("markNotificationsDelivered")).toEqual([[due.map((row) => row.id)]]);
    expect(held.filter((row) => row.deliveredAt !== null).map((row) => row.title)).toEqual(due.map((row) => row.title));

    digestCount(3);
    await until(() => rig.callsOf("notificationInbox").length === 3, "the reload");
    await answered(rig, "the reload");
    expect(shown()).toHaveLength(5);
  });

  test("a row the server did not take as delivered is offered again by the next load, not by the re-read the refusal starts", async () => {
    rig.harness.standin.controls.addFault({ op: "markNotificationsDelivered", kind: "status", status: 500, times: 1 });
    await mount([osRow("Sync stopped")]);
    await until(() => rig.callsOf("markNotificationsDelivered").length === 1, "the refused delivery");
    await answered(rig, "the refused delivery");
    await until(() => rig.callsOf("notificationInbox").length === 2, "the re-read the refusal announced");
    await answered(rig, "the re-read the refusal announced");
    await act(async () => {});
    expect([rig.callsOf("markNotificationsDelivered").length, shown()]).toEqual([1, ["Sync stopped"]]);
    digestCount(2);
    await until(() => rig.callsOf("markNotificationsDelivered").length === 2, "the second delivery");
    await answered(rig, "the second delivery");
    expect(shown()).toEqual(["Sync stopped", "Sync stopped"]);
  });

  test("two bells in one window show each notification once", async () => {
    serverRows([osRow("Payment approved")]);
    render(
      <>
        <NotificationCentre />
        <NotificationCentre />
      </>,
    );
    // Each bell reads once, and again should the digest's signal move meanwhile.
    await until(() => rig.callsOf("notificationInbox").length >= 2, "both loads");
    await answered(rig, "both loads");
    await settle(20);
    expect(shown()).toEqual(["Payment approved"]);
  });
});

describe("the bell", () => {
  test.each([
    { unread: 0, name: "Notifications", badge: null },
    { unread: 3, name: "Notifications, 3 unread", badge: "3" },
    { unread: 12, name: "Notifications, 12 unread", badge: "9+" },
  ])("$name", async ({ unread, name, badge }) => {
    const read = new Date().toISOString();
    await mount(Array.from({ length: 14 }, (_, i) => buildNotification({ title: `Row ${i}`, readAt: i < unread ? null : read })));
    expect(bell().getAttribute("aria-label")).toBe(name);
    expect(bell().classList.contains("has-badge")).toBe(badge !== null);
    expect(document.querySelector(".notification-dot")?.textContent ?? null).toBe(badge);
  });

  test("opening with unread rows marks all of them read, on the server and at once on screen", async () => {
    const read = new Date().toISOString();
    const held = await mount(Array.from({ length: 25 }, (_, i) => buildNotification({ title: `Row ${i}`, readAt: i % 2 === 0 ? null : read })));
    expect(bell().getAttribute("aria-label")).toBe("Notifications, 13 unread");
    fireEvent.click(bell());
    const popover = screen.getByRole("dialog", { name: "Notifications" });
    expect(bell().getAttribute("aria-expanded")).toBe("true");
    expect(within(popover).getByRole("banner").textContent).toBe("Notifications25 recent");
    expect(popover.querySelectorAll(".notification-item")).toHaveLength(20);
    await until(() => popover.querySelectorAll(".is-unread").length === 0, "the local read marks");
    expect(rig.callsOf("markNotificationsRead")).toEqual([[]]);
    expect(held.every((row) => row.readAt !== null)).toBe(true);
    expect(bell().getAttribute("aria-label")).toBe("Notifications");
  });

  test("opening with nothing unread sends nothing, and the empty list says so", async () => {
    await mount([]);
    fireEvent.click(bell());
    expect(screen.getByRole("dialog").textContent).toBe(
      "NotificationsNothing yet. Zarim keeps its proposals out of this list — they wait for you in Review.Notification settings",
    );
    await settle(20);
    expect(rig.callsOf("markNotificationsRead")).toEqual([]);
  });

  test("a failed load shows the empty list until the count changes", async () => {
    rig.harness.standin.controls.addFault({ op: "notificationInbox", kind: "drop", times: 1 });
    await mount([buildNotification({ title: "Waiting" })]);
    fireEvent.click(bell());
    expect(document.querySelector(".notification-empty")).not.toBeNull();
    digestCount(1);
    await until(() => document.querySelector(".notification-item") !== null, "the reload");
  });

  test("a mouse-down inside keeps it open, one outside closes it", async () => {
    await mount([buildNotification({ readAt: new Date().toISOString() })]);
    fireEvent.click(bell());
    fireEvent.mouseDown(screen.getByRole("dialog"));
    expect(screen.queryByRole("dialog")).not.toBeNull();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  test("Escape closes it and gives the focus back to the bell", async () => {
    await mount([buildNotification({ readAt: new Date().toISOString() })]);
    bell().focus();
    fireEvent.click(bell());
    const item = screen.getByRole("dialog").querySelector(".notification-item") as HTMLElement;
    item.focus();
    fireEvent.keyDown(item, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(bell());
  });

  test("the footer link opens the notification settings", async () => {
    await mount([]);
    fireEvent.click(bell());
    fireEvent.click(screen.getByRole("button", { name: "Notification settings" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(useNavigationStore.getState()).toMatchObject({ view: "account", settingsTarget: { page: "notifications", detail: null } });
  });
});

describe("opening a row", () => {
  const world = () => rig.harness.standin.state.world;
  const message = () => world().messages.find((m) => m.mailboxId === demoIds.mailboxes.ops);
  const reference = () => world().references.find((r) => r.organizationId === demoIds.organization);

  test.each([
    { name: "a message", row: () => ({ targetKind: "email", targetId: message()?.id ?? null }), view: "mail", selected: true },
    { name: "a to-do", row: () => ({ targetKind: "todo", targetId: null }), view: "work" },
    { name: "a request", row: () => ({ targetKind: "request", targetId: "r-1" }), view: "work" },
    { name: "an event", row: () => ({ targetKind: "event", targetId: null }), view: "calendar" },
    { name: "a reference", row: () => ({ targetKind: "reference", targetId: reference()?.id ?? null }), view: "references", reference: true },
    { name: "a payment", row: () => ({ targetKind: "payment", targetId: "p-1" }), view: "payments", payment: "p-1" },
    { name: "a failed sync without a target", row: () => ({ kind: "sync_failure", targetKind: "mailbox", targetId: null }), view: "zarim", page: "mail" },
    { name: "a used-up allowance", row: () => ({ kind: "ai_allowance", targetKind: "none", targetId: null }), view: "account", page: "my-ai" },
    { name: "a message without its id", row: () => ({ targetKind: "email", targetId: null }), view: "home" },
    { name: "an unknown kind", row: () => ({ kind: "weather", targetKind: "sky", targetId: "x" }), view: "home" },
  ])("$name", async ({ row, view, selected, reference: opensReference, payment, page }) => {
    await mount([buildNotification({ title: "Open me", kind: "todo_due", ...row(), readAt: new Date().toISOString() })]);
    fireEvent.click(bell());
    fireEvent.click(screen.getByRole("button", { name: /Open me/ }));
    expect(screen.queryByRole("dialog")).toBeNull();
    const navigation = useNavigationStore.getState();
    expect(navigation.view).toBe(view);
    if (selected) expect(useMailStore.getState().selectedEmailId).toBe(message()?.id);
    if (payment) expect(navigation.focusPaymentId).toBe(payment);
    if (page) expect(navigation.settingsTarget?.page).toBe(page);
    if (opensReference) await until(() => useWorkStore.getState().activeReference?.id === reference()?.id, "the reference");
  });
});
