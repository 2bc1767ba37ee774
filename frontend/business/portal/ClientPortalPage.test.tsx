import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, settle, until } from "../../core/stores/testing/standinStores.js";
import { ClientPortalPage } from "./index.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const portal = () => books().portal;
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const choice = (label: string) => screen.getByLabelText(label) as HTMLSelectElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const choose = (label: string, value: string) => fireEvent.change(choice(label), { target: { value } });
const optionTexts = (label: string) => [...choice(label).options].map((option) => option.text);
const notice = () => document.querySelector(".profile-view > .profile-notice")?.textContent ?? null;
const section = (title: string | RegExp) => {
  const heading = screen.getAllByRole("heading", { level: 3 }).find((h) => (typeof title === "string" ? h.textContent === title : title.test(h.textContent ?? "")));
  const found = heading?.closest("section");
  if (!found) throw new Error(`no section ${String(title)}`);
  return found;
};
const idle = () => until(() => rig.unanswered() === 0, "the answers");
const overviewReads = () => rig.callsOf("portalOverview").length;

/** Presses and waits until the page has read the overview again. */
async function pressAndReload(press: () => void) {
  const reads = overviewReads();
  press();
  await until(() => overviewReads() > reads && rig.unanswered() === 0, "the reload");
  await act(() => settle(10));
}

async function shown() {
  rig.calls.length = 0;
  render(<ClientPortalPage />);
  await until(() => !!document.querySelector(".profile-view .profile-section"), "the portal page");
  await idle();
  await act(() => settle(10));
}

describe("creating the portal", () => {
  test("the address needs three characters after trimming; the portal is created and the page shows it", async () => {
    portal().portal = null;
    portal().modules = [];
    await shown();
    const address = () => document.querySelector(".portal-create code")?.textContent;
    expect(address()).toBe("https://yourname.portal.zarim.invalid");
    type("Address", " ab ");
    expect(button("Create portal").disabled).toBe(true);
    type("Address", " abc");
    expect(address()).toBe("https:// abc.portal.zarim.invalid");
    expect(button("Create portal").disabled).toBe(false);
    type("Portal name", "   ");
    expect(button("Create portal").disabled).toBe(true);
    type("Portal name", " Harbour clients ");
    type("Address", "harbour");
    await pressAndReload(() => fireEvent.click(button("Create portal")));
    expect(rig.callsOf("createPortal")).toEqual([[{ name: "Harbour clients", slug: "harbour" }]]);
    expect(section(/^Harbour clients/).querySelector("h3")?.textContent).toBe("Harbour clients · ?c=harbour · Live");
  });

  test("a refused address is told in the form and what was typed stays", async () => {
    portal().portal = null;
    await shown();
    type("Address", "no way");
    fireEvent.click(button("Create portal"));
    await until(() => document.querySelector(".form-error") !== null, "the refusal");
    expect(document.querySelector(".form-error")?.textContent).toBe("The request does not match the contract");
    expect(field("Address").value).toBe("no way");
  });
});

describe("status and branding", () => {
  test("pausing says so, shows Paused and counts only active logins", async () => {
    portal().accounts.push({ ...portal().accounts[0]!, id: crypto.randomUUID(), email: "gone@client.example", status: "REVOKED" });
    await shown();
    const status = () => section(/Lindqvist & Hale client portal/);
    expect(status().querySelector("p.muted")?.textContent).toBe("1 client company · 1 portal users · 1 shared object");
    await pressAndReload(() => fireEvent.click(button("Pause portal")));
    expect(rig.callsOf("updatePortal")).toEqual([[{ status: "PAUSED" }]]);
    expect(notice()).toBe("Portal paused — logins are refused.");
    expect(status().querySelector("h3")?.textContent).toMatch(/ · Paused$/);
    await pressAndReload(() => fireEvent.click(button("Resume portal")));
    expect(notice()).toBe("Portal live again.");
    expect(portal().portal?.status).toBe("ACTIVE");
  });

  test("an empty contact name removes the card; typed fields survive the reload", async () => {
    await shown();
    expect(field("Accent color").value).toBe("#1f5fbf");
    type("Welcome headline", "  Your loads  ");
    type("Name", "  ");
    type("Email", "desk@lindqvisthale.example");
    await pressAndReload(() => fireEvent.click(button("Save branding")));
    const [change] = rig.callsOf("updatePortal")[0] as [Record<string, unknown>];
    expect(change).toEqual({
      branding: { logoText: "Lindqvist & Hale", headline: "Your loads", subheadline: "Bookings, documents and invoices in one place", primaryColor: "#1f5fbf" },
      contact: null,
      requestsDepartmentId: portal().portal?.settings.requestsDepartmentId,
    });
    expect(notice()).toBe("Branding saved — clients see it on their next page load.");
    expect(field("Email").value).toBe("desk@lindqvisthale.example");
  });

  test("a portal without a colour starts at the standard one", async () => {
    const current = portal().portal!;
    current.branding = { ...current.branding, primaryColor: "" };
    await shown();
    expect(field("Accent color").value).toBe("#14655C");
  });
});

describe("portal sections", () => {
  test("a rename is sent on blur only when it changes; spaces bring the standard label back", async () => {
    await shown();
    const label = field("references shown as");
    fireEvent.blur(label);
    expect(rig.callsOf("setPortalModule")).toEqual([]);
    type("references shown as", " Loads ");
    await pressAndReload(() => fireEvent.blur(label));
    type("references shown as", "   ");
    await pressAndReload(() => fireEvent.blur(label));
    expect(rig.callsOf("setPortalModule")).toEqual([[{ moduleKey: "references", displayName: "Loads" }], [{ moduleKey: "references", displayName: null }]]);
    expect(portal().modules.find((m) => m.moduleKey === "references")?.displayName).toBeNull();
  });

  test("the overview cannot be switched off; another section can, and on again", async () => {
    await shown();
    expect(field("overview on").disabled).toBe(true);
    expect(field("payments on").checked).toBe(false);
    await pressAndReload(() => fireEvent.click(field("payments on")));
    expect(field("payments on").checked).toBe(true);
    await pressAndReload(() => fireEvent.click(field("payments on")));
    expect(rig.callsOf("setPortalModule")).toEqual([[{ moduleKey: "payments", enabled: true }], [{ moduleKey: "payments", enabled: false }]]);
  });
});

describe("clients and logins", () => {
  const nordvik = () => portal().relationships[0]!;

  test("a related company is not offered; giving access resets the company and keeps the type", async () => {
    await shown();
    expect(optionTexts("Company")).not.toContain(nordvik().company_name);
    const offered = [...choice("Company").options].find((option) => option.value !== "");
    const other = { id: offered?.value ?? "", name: offered?.text ?? "" };
    choose("Company", other.id);
    choose("Relationship", "PARTNER");
    await pressAndReload(() => fireEvent.click(button("Give portal access")));
    expect(rig.callsOf("addPortalRelationship")).toEqual([[{ companyId: other.id, relationshipType: "PARTNER" }]]);
    expect(choice("Company").value).toBe("");
    expect(choice("Relationship").value).toBe("PARTNER");
    expect(optionTexts("Company")).not.toContain(other.name);
    expect(within(section(/on the portal$/)).getByText(other.name)).toBeTruthy();
  });

  test("the password is masked, needs eight characters as typed, and is gone after Cancel", async () => {
    await shown();
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    const password = field("First password");
    expect([password.type, password.autocomplete]).toEqual(["password", "new-password"]);
    type("Their email", "ana@nordviktimber.example");
    type("Their name", "Ana Berg");
    type("First password", "  7 ch ");
    expect(button("Create login").disabled).toBe(true);
    type("First password", "  8 ch  ");
    expect(button("Create login").disabled).toBe(false);
    type("Their name", "   ");
    expect(button("Create login").disabled).toBe(true);
    type("Their name", "Ana Berg");
    fireEvent.click(button("Show password"));
    expect(field("First password").type).toBe("text");

    fireEvent.click(button("Cancel"));
    expect(screen.queryByLabelText("First password")).toBeNull();
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    expect([field("Their email").value, field("Their name").value, field("First password").value]).toEqual(["ana@nordviktimber.example", "Ana Berg", ""]);
    expect(field("First password").type).toBe("password");
  });

  test("a double click creates one login; the form closes empty and the password is sent as typed, nowhere else", async () => {
    await shown();
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    type("Their email", "  ana@nordviktimber.example ");
    type("Their name", " Ana Berg ");
    type("First password", " secret pass ");
    await pressAndReload(() => {
      fireEvent.click(button("Create login"));
      fireEvent.click(button("Create login"));
    });
    expect(rig.callsOf("createPortalAccount")).toEqual([
      [{ relationshipId: nordvik().id, email: "ana@nordviktimber.example", displayName: "Ana Berg", password: " secret pass " }],
    ]);
    expect(notice()).toBe("Login created for ana@nordviktimber.example. Hand over the first password yourself — Zarim does not email it.");
    expect(screen.queryByLabelText("First password")).toBeNull();
    expect(document.body.textContent).not.toContain("secret pass");
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    expect([field("Their email").value, field("Their name").value, field("First password").value]).toEqual(["", "", ""]);
    expect(within(section(/on the portal$/)).getByText("ana@nordviktimber.example")).toBeTruthy();
  });

  test("a refused login is told in the notice and the form keeps what was typed", async () => {
    await shown();
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    type("Their email", "karin@nordviktimber.example");
    type("Their name", "Karin");
    type("First password", "long enough");
    fireEvent.click(button("Create login"));
    await until(() => notice() !== null, "the refusal");
    expect(notice()).toBe("That address has a portal login already");
    expect(field("First password").value).toBe("long enough");
  });

  test("revoking and restoring a login; a login that never signed in reads Never", async () => {
    portal().accounts.push({ ...portal().accounts[0]!, id: crypto.randomUUID(), email: "new@client.example", lastLoginAt: null });
    await shown();
    const row = (email: string) => screen.getByText(email).closest("tr")!;
    expect(row("new@client.example").cells[3]?.textContent).toBe("Never");
    await pressAndReload(() => fireEvent.click(within(row("karin@nordviktimber.example")).getByRole("button", { name: "Revoke" })));
    expect(row("karin@nordviktimber.example").cells[2]?.textContent).toBe("Revoked");
    await pressAndReload(() => fireEvent.click(within(row("karin@nordviktimber.example")).getByRole("button", { name: "Restore" })));
    expect(row("karin@nordviktimber.example").cells[2]?.textContent).toBe("Active");
  });
});
