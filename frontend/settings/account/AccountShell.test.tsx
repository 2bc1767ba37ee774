import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useNavigationStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { AccountShell } from "./AccountShell.js";

// The account area with the window's navigation store, signed in to the demo workspace.

const rig = screenRig();
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");
const active = () => document.querySelector(".nav-entry.is-active")?.textContent;
const navigation = () => useNavigationStore.getState();
const heading = () => screen.getAllByRole("heading", { level: 1 }).map((h) => h.textContent);

async function mount() {
  render(<AccountShell />);
  await settled();
}

describe("ways in", () => {
  test.each([
    ["no page opens Preferences", () => navigation().openAccount(), "Preferences", "My preferences"],
    ["privacy-security opens the security page", () => navigation().openSettings("privacy-security"), "Password & security", "Privacy & security"],
    ["the shortcut list opens the keyboard detail", () => navigation().openAccount("preferences", "preferences/shortcuts"), "Preferences", "Keyboard"],
    ["the data detail on security opens it", () => navigation().openAccount("security", "privacy-security/data"), "Password & security", "Data & privacy"],
    ["the data detail on preferences is ignored", () => navigation().openAccount("preferences", "privacy-security/data"), "Preferences", "My preferences"],
    ["my-ai opens My AI", () => navigation().openSettings("my-ai"), "My AI", undefined],
  ])("%s", async (_case, open, page, title) => {
    open();
    await mount();
    expect(active()).toBe(page);
    if (title) expect(heading()).toContain(title);
  });

  test("a detail page's back button returns to its page of the same opening", async () => {
    navigation().openAccount("preferences", "preferences/shortcuts");
    await mount();
    fireEvent.click(screen.getByRole("button", { name: "My preferences" }));
    expect(heading()).toContain("My preferences");
  });

  test("Back to mail returns to the mail view", async () => {
    navigation().openSettings("my-mail");
    await mount();
    fireEvent.click(screen.getByRole("button", { name: "Back to mail" }));
    expect(navigation().view).toBe("mail");
  });
});

describe("search", () => {
  test.each([
    ["quiet", ["Notifications"]],
    ["signature", ["My mailboxes"]],
  ])("%s leaves only %j", async (text, labels) => {
    await mount();
    fireEvent.change(screen.getByPlaceholderText("Search account"), { target: { value: text } });
    expect([...document.querySelectorAll(".nav-label")].map((label) => label.textContent)).toEqual(labels);
  });
});
