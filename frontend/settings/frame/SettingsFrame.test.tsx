import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { SettingsFrame } from "./SettingsFrame.js";
import { entryMatches, type SettingsPageEntry, type SettingsPageGroup } from "./settingsPages.js";

afterEach(cleanup);

const entry = (id: string, label: string, extra: Partial<SettingsPageEntry> = {}): SettingsPageEntry => ({
  id,
  label,
  icon: "info",
  blurb: `${label} blurb`,
  render: () => <p>page {id}</p>,
  ...extra,
});

const groups: SettingsPageGroup[] = [
  { group: "General", items: [entry("prefs", "Preferences", { keywords: ["theme", "dark mode"] }), entry("notes", "Notifications")] },
  { group: "Hidden", items: [entry("secret", "Secret", { visible: false })] },
  { group: "Other", items: [entry("about", "About")] },
];

describe("search", () => {
  test.each([
    ["blank text matches everything", "   ", "Notifications", true],
    ["part of a word", "fic", "Notifications", true],
    ["trimmed, any case", "  PREF ", "Preferences", true],
    ["a keyword", "theme", "Preferences", true],
    ["two words together in one keyword", "dark mode", "Preferences", true],
    ["two words apart match nothing", "mode dark", "Preferences", false],
    ["the blurb", "notifications blurb", "Notifications", true],
    ["an entry without keywords by label and blurb alone", "theme", "Notifications", false],
  ])("%s", (_case, search, label, expected) => {
    const found = groups.flatMap((g) => g.items).find((e) => e.label === label);
    expect(found && entryMatches(found, search)).toBe(expected);
  });
});

function frame(focus?: string | null, fallbackId = "prefs", pages = groups) {
  return <SettingsFrame title="Account" groups={pages} fallbackId={fallbackId} focus={focus} onBack={() => {}} backLabel="Back to mail" />;
}

const body = () => document.querySelector(".settings-body")?.textContent;
const active = () => document.querySelector(".nav-entry.is-active")?.textContent;
const search = (text: string) => fireEvent.change(screen.getByPlaceholderText("Search account"), { target: { value: text } });

describe("the frame", () => {
  test("a focus on a hidden entry or none shows the fallback, marked active; hidden groups have no caption", () => {
    for (const focus of ["secret", "nowhere"]) {
      cleanup();
      render(frame(focus));
      expect(body()).toBe("page prefs");
      expect(active()).toBe("Preferences");
    }
    expect(screen.queryByText("Hidden")).toBeNull();
  });

  test("a search that matches nothing says so and leaves the body; the page stays active when it reappears", () => {
    render(frame("notes"));
    search("zzz");
    expect(screen.getByText("Nothing matches that.")).toBeTruthy();
    expect(body()).toBe("page notes");
    search("noti");
    expect(active()).toBe("Notifications");
  });

  test("a new focus moves the selection; the same focus again does not undo the user's choice", () => {
    const { rerender } = render(frame("notes"));
    fireEvent.click(screen.getByRole("button", { name: "About" }));
    expect(body()).toBe("page about");
    rerender(frame("notes"));
    expect(body()).toBe("page about");
    rerender(frame(null));
    expect(body()).toBe("page about");
    rerender(frame("prefs"));
    expect(body()).toBe("page prefs");
  });

  test("a page chosen in the navigation, or opened with the frame, starts at its heading", () => {
    const headed = groups.map((group) => ({ ...group, items: group.items.map((item) => ({ ...item, render: () => <h1>{item.label} page</h1> })) }));
    render(frame("notes", "prefs", headed));
    expect(document.activeElement).toBe(screen.getByRole("heading", { name: "Notifications page" }));
    const about = screen.getByRole("button", { name: "About" });
    about.focus();
    fireEvent.click(about);
    expect(document.activeElement).toBe(screen.getByRole("heading", { name: "About page" }));
  });

  test("a hidden fallback with nothing selected leaves the body empty and the navigation listed", () => {
    render(frame(undefined, "secret"));
    expect(body()).toBe("");
    expect(screen.getByRole("button", { name: "Preferences" })).toBeTruthy();
  });
});
