import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { useNavigationStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { ZarimSettingsShell } from "./ZarimSettingsShell.js";

// The shell with the window's navigation store, signed in to the demo workspace as its Owner.

const rig = screenRig();
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");
const active = () => document.querySelector(".nav-entry.is-active")?.textContent;
const navigate = (run: () => void) => act(run);
const navigation = () => useNavigationStore.getState();

/** The role with no capability list from the server, so the role table decides. */
function asRole(role: "ADMIN" | "MEMBER") {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap?.activeWorkspace) throw new Error("no session");
  useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role, capabilities: [] } } });
}

async function mount() {
  render(<ZarimSettingsShell />);
  await settled();
}

describe("deep links", () => {
  test.each([
    ["people opens Identity", () => navigation().openSettings("people"), "Identity"],
    ["files opens Storage", () => navigation().openSettings("files"), "Storage"],
    ["an unknown name opens the fallback", () => navigation().openSettings("nowhere"), "Workspace"],
    ["no page opens the fallback", () => navigation().openZarimSettings(), "Workspace"],
  ])("%s", async (_case, open, page) => {
    open();
    await mount();
    expect(active()).toBe(page);
  });

  test("the mail page with the signatures detail opens that sub-page", async () => {
    navigation().openZarimSettings("mail", "mail/signatures");
    await mount();
    expect(active()).toBe("Mail infrastructure");
    expect(screen.getByRole("heading", { name: "Signatures", level: 1 })).toBeTruthy();
  });

  test("a link while open moves the page; one without a page leaves it", async () => {
    await mount();
    await navigate(() => navigation().openSettings("overview"));
    await navigate(() => navigation().openZarimSettings("support"));
    expect(active()).toBe("Support access");
    await navigate(() => navigation().openSettings("nowhere"));
    expect(active()).toBe("Support access");
  });

  test("a page the user may not see shows the fallback", async () => {
    asRole("ADMIN");
    navigation().openZarimSettings("delegation");
    await mount();
    expect(active()).toBe("Workspace");
    expect(screen.queryByRole("button", { name: "Delegation" })).toBeNull();
  });
});

test("Workspace shows the company identity at once, whose back button shows the overview under the same entry", async () => {
  await mount();
  expect(screen.getByRole("heading", { name: "Company identity" })).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Mail & identity" }));
  expect(screen.getByRole("heading", { name: "Mail & identity" })).toBeTruthy();
  expect(active()).toBe("Workspace");
});

test("a member sees only About, and the back button returns to mail", async () => {
  asRole("MEMBER");
  await mount();
  expect([...document.querySelectorAll(".nav-label")].map((label) => label.textContent)).toEqual(["About Zarim"]);
  fireEvent.click(screen.getByRole("button", { name: "Back to mail" }));
  expect(navigation().view).toBe("mail");
});
