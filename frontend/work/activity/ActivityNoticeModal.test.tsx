import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { demoIds, settle } from "../../core/stores/testing/standinStores.js";
import { useNoticeStore } from "../../core/notices/noticeStore.js";
import { ActivityNoticeModal } from "./ActivityNoticeModal.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

const rig = screenRig();
afterEach(async () => {
  await answered(rig);
  cleanup();
});

const eventually = (check: () => boolean) => waitFor(() => expect(check()).toBe(true));
const books = () => rig.harness.standin.state.books(demoIds.organization);
const dialog = () => screen.queryByRole("dialog", { name: "Activity notice" });

const signedIn = () => useSessionStore.getState().bootstrap?.activeWorkspace?.membershipId ?? "";

type Settings = ReturnType<typeof books>["activity"];

async function mount(settings: Partial<Settings> = {}) {
  Object.assign(books().activity, settings);
  render(<ActivityNoticeModal />);
  await eventually(() => rig.callsOf("activityNotice").length === 1);
  await answered(rig);
}

const factTitles = () => [...document.querySelectorAll(".notice-facts strong")].map((title) => title.textContent);
const acknowledgeButton = () => screen.getByRole("button", { name: "I have read this" }) as HTMLButtonElement;

describe("when it shows", () => {
  test.each<{ name: string; settings: Partial<Settings>; facts: string[] | null }>([
    { name: "nothing recorded, a timeline on", settings: { workMetricsEnabled: false, sessionTelemetryEnabled: false, detailedTimelineEnabled: true }, facts: null },
    {
      name: "only session telemetry",
      settings: { workMetricsEnabled: false, sessionTelemetryEnabled: true, telemetryRetentionDays: 30 },
      facts: ["When the app is open and in use", "Never recorded", "You see exactly what your manager sees"],
    },
    {
      name: "work metrics with a timeline",
      settings: { workMetricsEnabled: true, sessionTelemetryEnabled: false, detailedTimelineEnabled: true },
      facts: ["Work you do in Zarim", "A timeline of those work events", "Never recorded", "You see exactly what your manager sees"],
    },
  ])("$name", async ({ settings, facts }) => {
    await mount(settings);
    expect(dialog() === null ? null : factTitles()).toEqual(facts);
  });

  test("an acknowledged notice does not show", async () => {
    books().noticeAcknowledged.add(signedIn());
    await mount({ workMetricsEnabled: true });
    expect(dialog()).toBeNull();
  });

  test("a failed read shows nothing and says nothing", async () => {
    rig.harness.standin.controls.addFault({ op: "activityNotice", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "Down" } });
    await mount({ workMetricsEnabled: true });
    expect(document.body.textContent).toBe("");
  });
});

describe("what it says", () => {
  test("the published text keeps its line breaks; the retention is in the session line", async () => {
    await mount({ sessionTelemetryEnabled: true, telemetryRetentionDays: 180, noticeText: "We record work figures.\nAsk Mira." });
    expect(document.querySelector(".notice-text")?.textContent).toBe("We record work figures.\nAsk Mira.");
    expect(screen.getByText("Opening, closing, focus and active time. Kept for 180 days.")).toBeTruthy();
    expect(document.querySelector(".notice-never strong")?.textContent).toBe("Never recorded");
  });

  test("an empty text shows no paragraph, only the facts", async () => {
    await mount({ workMetricsEnabled: true, noticeText: "" });
    expect(document.querySelector(".notice-text")).toBeNull();
    expect(factTitles()[0]).toBe("Work you do in Zarim");
  });
});

describe("acknowledging", () => {
  test("closes it for the rest of the layout's life; neither Escape nor the backdrop does", async () => {
    rig.harness.standin.controls.addFault({ op: "acknowledgeActivityNotice", kind: "delay", ms: 100 });
    await mount({ workMetricsEnabled: true });
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.mouseDown(document.querySelector(".modal-backdrop") as HTMLElement);
    fireEvent.click(document.querySelector(".modal-backdrop") as HTMLElement);
    expect(dialog()).not.toBeNull();
    // It opens with the focus on its button, so Enter answers it without a Tab first.
    expect(document.activeElement).toBe(acknowledgeButton());

    fireEvent.click(acknowledgeButton());
    expect(acknowledgeButton().disabled).toBe(true);
    await eventually(() => dialog() === null);
    expect(books().noticeAcknowledged.has(signedIn())).toBe(true);
    await settle(50);
    expect(rig.callsOf("activityNotice").length).toBe(1);
  });

  test("a refusal keeps it open with the button usable, and goes to the window's notices", async () => {
    useNoticeStore.setState({ notices: [] });
    await mount({ workMetricsEnabled: true });
    rig.harness.standin.controls.addFault({ op: "acknowledgeActivityNotice", kind: "status", status: 409, envelope: { code: "CONFLICT", message: "A newer notice is out" } });
    fireEvent.click(acknowledgeButton());
    await eventually(() => useNoticeStore.getState().notices.length === 1);
    expect(useNoticeStore.getState().notices[0]?.message).toBe("A newer notice is out");
    await eventually(() => !acknowledgeButton().disabled);
    expect(within(dialog() as HTMLElement).getByRole("heading", { name: "What Zarim records about your work" })).toBeTruthy();
  });
});
