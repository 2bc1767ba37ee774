import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../../core/session/index.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { TeamActivitySettings } from "./TeamActivitySettings.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { typePastLimit } from "../../../shell/testing/typePastLimit.js";

const rig = screenRig();
afterEach(cleanup);

const stored = () => rig.harness.standin.state.books(demoIds.organization).activity;
const toggle = (title: string) => screen.getByText(title, { selector: ".set-toggle-card strong" }).closest("label")?.querySelector("input") as HTMLInputElement;
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const tile = (label: string) => screen.getByText(label, { selector: ".set-tile-label" }).closest(".set-tile") as HTMLElement;
const changes = () => rig.callsOf("updateActivitySettings").map(([change]) => change);
const changed = async (count: number) => {
  await until(() => changes().length === count, "the change");
  await answered(rig, "the change");
};
const shown = async () => {
  render(<TeamActivitySettings />);
  await until(() => !!document.querySelector(".set-page"), "the settings");
};
const refuse = (op: string, message: string) =>
  rig.harness.standin.controls.addFault({ op, kind: "status", status: 409, envelope: { code: "REFUSED", message }, times: 1 });

test("anyone but the owner reads who configures it, even an admin who may look at others", async () => {
  stored().adminCanViewOthers = true;
  const bootstrap = useSessionStore.getState().bootstrap;
  const workspace = bootstrap?.activeWorkspace;
  if (!bootstrap || !workspace) throw new Error("no session");
  act(() => useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...workspace, role: "ADMIN" } } }));
  render(<TeamActivitySettings />);
  expect(screen.getByText(/^Team Activity is configured by the Owner\./)).toBeTruthy();
  await until(() => rig.callsOf("activitySettings").length === 1, "the read");
  await answered(rig, "the read");
  expect(document.querySelector(".set-page")).toBeNull();
});

describe("session telemetry", () => {
  test("switching on asks first, sends with the acknowledgement, then shows what it turned on", async () => {
    await shown();
    expect(within(tile("Session telemetry")).getByText("off by default")).toBeTruthy();
    expect((screen.getByRole("combobox") as HTMLSelectElement).disabled).toBe(true);
    expect(screen.getByText("Nothing is being kept — session telemetry is off.")).toBeTruthy();
    expect(screen.queryByText("Detailed work-event timeline")).toBeNull();

    fireEvent.click(toggle("Session telemetry"));
    expect(changes()).toEqual([]);
    expect(toggle("Session telemetry").checked).toBe(false);
    expect(button("Turn on session telemetry").disabled).toBe(true);
    fireEvent.click(screen.getByLabelText("I am responsible for the legal basis for this monitoring in my jurisdiction."));
    fireEvent.click(button("Turn on session telemetry"));
    expect(document.querySelector(".telemetry-consent")).toBeNull();
    await changed(1);
    expect(changes()).toEqual([{ sessionTelemetryEnabled: true, acknowledgeResponsibility: true }]);
    await until(() => toggle("Session telemetry").checked, "the accepted change");
    expect(within(tile("Session telemetry")).getByText("kept 90 days")).toBeTruthy();
    expect(screen.getByText(/Responsibility accepted/)).toBeTruthy();
    expect((screen.getByRole("combobox") as HTMLSelectElement).disabled).toBe(false);

    fireEvent.change(screen.getByRole("combobox"), { target: { value: "365" } });
    await changed(2);
    fireEvent.click(toggle("Session telemetry"));
    await changed(3);
    expect(changes().slice(1)).toEqual([{ telemetryRetentionDays: 365 }, { sessionTelemetryEnabled: false }]);
  });

  test("Cancel closes and unticks the box; a refused switch-on closes it too and keeps telemetry off", async () => {
    await shown();
    fireEvent.click(toggle("Session telemetry"));
    const consent = screen.getByLabelText("I am responsible for the legal basis for this monitoring in my jurisdiction.") as HTMLInputElement;
    fireEvent.click(consent);
    fireEvent.click(button("Cancel"));
    expect(document.querySelector(".telemetry-consent")).toBeNull();
    fireEvent.click(toggle("Session telemetry"));
    expect((screen.getByLabelText(/I am responsible/) as HTMLInputElement).checked).toBe(false);

    refuse("updateActivitySettings", "Ask your works council first");
    fireEvent.click(screen.getByLabelText(/I am responsible/));
    fireEvent.click(button("Turn on session telemetry"));
    await until(() => !!screen.queryByText("Ask your works council first"), "the refusal");
    expect(screen.getByText("Ask your works council first").className).toBe("auth-error");
    expect(document.querySelector(".telemetry-consent")).toBeNull();
    expect(toggle("Session telemetry").checked).toBe(false);
    expect(stored().sessionTelemetryEnabled).toBe(false);
  });
});

describe("employee notice", () => {
  test("nothing published: None, and Publish version 1 only once there is text", async () => {
    await shown();
    expect(within(tile("Employee notice")).getByText("None")).toBeTruthy();
    expect(within(tile("Employee notice")).getByText("not written yet")).toBeTruthy();
    expect(button("Publish version 1").disabled).toBe(true);
    fireEvent.change(screen.getByPlaceholderText("Tell your team what Zarim records and why."), { target: { value: "We count to-dos." } });
    fireEvent.click(button("Preview notice"));
    expect(screen.getByText("We count to-dos.", { selector: ".notice-preview *" })).toBeTruthy();
    expect(screen.getByText("Version 0")).toBeTruthy();
    fireEvent.click(button("Edit"));
    fireEvent.click(button("Publish version 1"));
    await changed(1);
    expect(changes()).toEqual([{ noticeText: "We count to-dos." }]);
    await until(() => !!screen.queryByText("v1"), "the published notice");
    expect(button("Publish version 2").disabled).toBe(true);
  });

  test("a notice typed past its longest stops at it, counted, and is published whole", async () => {
    await shown();
    const editor = screen.getByPlaceholderText("Tell your team what Zarim records and why.") as HTMLTextAreaElement;
    const typed = await typePastLimit(editor, 5000);
    expect([editor.value, document.querySelector(".length-counter")?.textContent]).toEqual([typed.slice(0, 5000), "5000 / 5000"]);
    fireEvent.click(button("Publish version 1"));
    await changed(1);
    expect(changes()).toEqual([{ noticeText: typed.slice(0, 5000) }]);
  });

  test("an accepted change of another setting replaces the draft; a refused one keeps it", async () => {
    stored().noticeText = "Published text";
    stored().noticeVersion = 3;
    await shown();
    const editor = () => screen.getByPlaceholderText("Tell your team what Zarim records and why.") as HTMLTextAreaElement;
    fireEvent.change(editor(), { target: { value: "Unpublished draft" } });

    refuse("updateActivitySettings", "Not now");
    fireEvent.click(toggle("Work metrics"));
    await until(() => !!screen.queryByText("Not now"), "the refusal");
    expect(editor().value).toBe("Unpublished draft");
    expect(toggle("Work metrics").checked).toBe(true);

    fireEvent.click(toggle("Work metrics"));
    await changed(2);
    await until(() => !toggle("Work metrics").checked, "the accepted change");
    expect(screen.queryByText("Not now")).toBeNull();
    expect(editor().value).toBe("Published text");
    expect(changes()).toEqual([{ workMetricsEnabled: false }, { workMetricsEnabled: false }]);
  });
});
