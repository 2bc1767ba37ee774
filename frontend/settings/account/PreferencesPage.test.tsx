import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { getShortcutPreset, setShortcutPreset } from "../../shell/shortcuts/index.js";
import { PreferencesPage } from "./PreferencesPage.js";

// The preferences page against the stand-in, signed in as the demo's default login.

const rig = screenRig();
beforeEach(() => setShortcutPreset("pelu"));
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");

async function mount(focus: string | null = null) {
  render(<PreferencesPage focus={focus} />);
  await settled();
}

describe("the keyboard scheme", () => {
  test("a scheme chosen on the page is the one the shortcut list shows", async () => {
    await mount();
    fireEvent.click(screen.getByRole("button", { name: /^Outlook/ }));
    expect(getShortcutPreset()).toBe("outlook");
    fireEvent.click(screen.getByRole("button", { name: "All shortcuts" }));
    expect(screen.getByText("Every shortcut, in the outlook scheme.")).toBeTruthy();
    const compose = screen.getByText("Compose").closest("li");
    expect(within(compose as HTMLElement).getByText(/Ctrl \+ N|⌘ \+ N/)).toBeTruthy();
  });

  test("opened at the shortcut list, its back button shows the preferences", async () => {
    await mount("preferences/shortcuts");
    expect(screen.getByText("Every shortcut, in the Zarim scheme.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "My preferences" }));
    expect(screen.getByRole("heading", { name: "My preferences", level: 1 })).toBeTruthy();
  });
});

test("the time zone is sent and the list shows what the server then holds", async () => {
  await mount();
  const zone = screen.getByRole("combobox") as HTMLSelectElement;
  fireEvent.change(zone, { target: { value: "Europe/Lisbon" } });
  await settled();
  expect(rig.callsOf("saveSettingsPreferences")).toEqual([[{ timeZone: "Europe/Lisbon" }]]);
  expect((screen.getByRole("combobox") as HTMLSelectElement).value).toBe("Europe/Lisbon");
});

