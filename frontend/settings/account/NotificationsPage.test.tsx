import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { readSetting, storedSettings, writeSetting } from "../../core/prefs/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { tileValue } from "../../styles/settings/testing/tiles.js";
import { NotificationsPage } from "./NotificationsPage.js";

// The notifications page against the stand-in, signed in as the demo workspace's Owner.

const rig = screenRig();
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });
const checkbox = (name: string) => screen.getByRole("checkbox", { name }) as HTMLInputElement;

async function mount() {
  render(<NotificationsPage />);
  await settled();
}

describe("the new-mail switch", () => {
  test("turning it off stores it on the server and for this window's notices, and locks the mailbox switches", async () => {
    const mailboxes = await rig.context.api.mailboxes();
    useMailStore.setState({ mailboxes });
    await mount();
    fireEvent.click(checkbox("New mail"));
    await settled();
    expect(rig.callsOf("setNotificationPreferences")).toEqual([[{ newMailOs: false }]]);
    expect(checkbox("New mail").checked).toBe(false);
    expect(readSetting(storedSettings.notifyNewMail)).toBe(false);
    expect(tileValue("Desktop alerts on")).toBe("2 / 3");
    expect(screen.getByText("New-mail alerts are off for you entirely, so these have nothing to silence.")).toBeTruthy();
    const mailbox = mailboxes[0];
    if (!mailbox) throw new Error("the demo has no mailbox");
    expect(checkbox(mailbox.displayName || mailbox.address).disabled).toBe(true);
  });

  test("the window's setting follows what the server holds when the page loads", async () => {
    writeSetting(storedSettings.notifyNewMail, false);
    await mount();
    expect(readSetting(storedSettings.notifyNewMail)).toBe(true);
  });
});

test("a failed read says so instead of loading for ever, and Try again reads again", async () => {
  fault("notificationPreferences", { kind: "status", status: 503, envelope: { code: "UNAVAILABLE", message: "The preferences are resting" } });
  await mount();
  expect(screen.getByText("The preferences are resting")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await settled();
  expect(checkbox("New mail")).toBeTruthy();
});

test("kinds that may not be switched show where they always go", async () => {
  await mount();
  const row = screen.getByText("Mailbox sync failures").closest(".set-row");
  expect(row?.querySelector("input")).toBeNull();
  expect(row?.textContent).toContain("Always in-app");
  expect(screen.queryByRole("heading", { name: "Team" })).toBeTruthy();
});

describe("quiet hours, typed key by key", () => {
  const time = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
  const sent = () => rig.callsOf("setNotificationPreferences").map(([changes]) => changes);

  test("a time is sent once, when the field is left, as typed; the field ends as typed", async () => {
    const user = userEvent.setup();
    await mount();
    await user.type(time("From"), "2215");
    await user.tab();
    await settled();
    await user.clear(time("From"));
    await user.type(time("From"), "2245");
    expect([sent(), document.activeElement]).toEqual([[{ quietFrom: "22:15" }], time("From")]);
    await user.keyboard("{Enter}");
    await user.tab();
    await settled();
    expect(sent()).toEqual([{ quietFrom: "22:15" }, { quietFrom: "22:45" }]);
    expect(time("From").value).toBe("22:45");
  });

  test("clearing From sends null and the quiet-hours tile reads Off", async () => {
    const user = userEvent.setup();
    await mount();
    await user.type(time("From"), "2200");
    await user.type(time("To"), "0700");
    await user.tab();
    await settled();
    expect(tileValue("Quiet hours")).toBe("22:00–07:00");
    // This DOM reports no change for a time field emptied key by key, so the field is emptied at once.
    fireEvent.change(time("From"), { target: { value: "" } });
    fireEvent.blur(time("From"));
    await settled();
    expect(sent().at(-1)).toEqual({ quietFrom: null });
    expect(tileValue("Quiet hours")).toBe("Off");
  });
});

describe("the sync failure email", () => {
  test("leaving the field with a number sends the minutes", async () => {
    await mount();
    const field = screen.getByLabelText("Minutes before emailing");
    fireEvent.change(field, { target: { value: "30" } });
    fireEvent.blur(field);
    await settled();
    expect(rig.callsOf("setSyncFailureEmail")).toEqual([[30]]);
  });

  test.each([
    ["a fraction", "1.5", "Minutes before emailing: use a whole number"],
    ["an empty field", "", "Minutes before emailing: required"],
    ["letters", "abc", "Minutes before emailing: use a number"],
    ["a day and more", "1441", "Minutes before emailing: at most 1440"],
  ])("leaving the field with %s sends nothing and says why on it, keeping the text", async (_case, typed, why) => {
    await mount();
    const field = screen.getByLabelText("Minutes before emailing") as HTMLInputElement;
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.blur(field);
    await settled();
    expect(rig.callsOf("setSyncFailureEmail")).toEqual([]);
    expect(document.getElementById(field.getAttribute("aria-describedby") ?? "")?.textContent).toBe(why);
    expect(field.value).toBe(typed);
  });

  test("is not offered to an Admin", async () => {
    const bootstrap = useSessionStore.getState().bootstrap;
    if (!bootstrap?.activeWorkspace) throw new Error("no session");
    useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role: "ADMIN" } } });
    await mount();
    expect(screen.queryByText("Sync failure email")).toBeNull();
  });
});
