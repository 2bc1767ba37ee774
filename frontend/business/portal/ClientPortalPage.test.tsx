import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { termLabel } from "../../core/terminology/index.js";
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
const present = <T,>(value: T | null | undefined, what: string): T => {
  if (value === null || value === undefined) throw new Error(`the page or the seed lacks ${what}`);
  return value;
};
const idle = () => answered(rig, "the answers");
const overviewReads = () => rig.callsOf("portalOverview").length;

/** Presses and waits until the page has read the overview again. */
async function pressAndReload(press: () => void) {
  const reads = overviewReads();
  press();
  await until(() => overviewReads() > reads, "the reload");
  await answered(rig, "the reload");
}

async function shown() {
  rig.calls.length = 0;
  render(<ClientPortalPage />);
  await until(() => !!document.querySelector(".profile-view .profile-section"), "the portal page");
  // The sections ask for their lists once they are drawn; the wait covers those reads too.
  await idle();
}

test("a failed load shows the error card, and Try again brings the page", async () => {
  rig.harness.standin.controls.addFault({ op: "portalOverview", kind: "status", status: 503, envelope: { code: "UNAVAILABLE", message: "Down for a moment" }, times: 1 });
  render(<ClientPortalPage />);
  await until(() => screen.queryByText("Down for a moment") !== null, "the error card");
  fireEvent.click(button("Try again"));
  await until(() => document.querySelector(".profile-view .profile-section") !== null, "the page");
  expect(screen.queryByText("Down for a moment")).toBeNull();
});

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
    await until(() => screen.queryByRole("alert") !== null, "the refusal");
    expect(screen.getByRole("alert").textContent).toBe("Address: use 3 to 40 lower-case letters, digits and hyphens");
    expect([field("Address").value, field("Address").getAttribute("aria-invalid")]).toEqual(["no way", "true"]);
  });
});

describe("status and branding", () => {
  test("pausing says so, shows Paused and counts only active logins", async () => {
    portal().accounts.push({ ...present(portal().accounts[0], "a login"), id: crypto.randomUUID(), email: "gone@client.example", status: "REVOKED" });
    await shown();
    const status = () => section(/Lindqvist & Hale client portal/);
    expect(status().querySelector("p.muted")?.textContent).toBe("1 client company · 1 portal user · 1 shared object");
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
    const current = present(portal().portal, "a portal");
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
  const nordvik = () => present(portal().relationships[0], "a portal company");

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

  test("the password is masked, needs eight characters as typed, and is kept with the rest after Cancel", async () => {
    await shown();
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    const form = screen.getByRole("group", { name: `New login for ${nordvik().company_name}` });
    expect(form.textContent).toContain(`New login for ${nordvik().company_name}`);
    // Under the row of the company it is for.
    const row = present(button(`Add login for ${nordvik().company_name}`).closest("tr"), "the company row");
    expect(row.nextElementSibling?.contains(form)).toBe(true);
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
    expect([field("Their email").value, field("Their name").value, field("First password").value]).toEqual(["ana@nordviktimber.example", "Ana Berg", "  8 ch  "]);
    expect(field("First password").type).toBe("password");
  });

  test("a double click creates one login; the form closes empty and the password is sent as typed, nowhere else", async () => {
    await shown();
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    type("Their email", "  ana@nordviktimber.example ");
    type("Their name", " Ana Berg ");
    type("First password", " secret pass ");
    await pressAndReload(() => {
      const create = button("Create login");
      fireEvent.click(create);
      fireEvent.click(create);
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

  test("a refused login is told in the notice and the form keeps what was typed until it is dismissed", async () => {
    await shown();
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    type("Their email", "karin@nordviktimber.example");
    type("Their name", "Karin");
    type("First password", "long enough");
    fireEvent.click(button("Create login"));
    await until(() => notice() !== null, "the refusal");
    expect(notice()).toBe("That address has a portal login already");
    expect(field("First password").value).toBe("long enough");
    fireEvent.click(button("Cancel"));
    fireEvent.click(button(`Add login for ${nordvik().company_name}`));
    expect([field("Their email").value, field("First password").value]).toEqual(["karin@nordviktimber.example", "long enough"]);
  });

  test("revoking and restoring a login; a login that never signed in reads Never", async () => {
    portal().accounts.push({ ...present(portal().accounts[0], "a login"), id: crypto.randomUUID(), email: "new@client.example", lastLoginAt: null });
    await shown();
    const row = (email: string) => present(screen.getByText(email).closest("tr"), "the login row");
    expect(row("new@client.example").cells[3]?.textContent).toBe("Never");
    await pressAndReload(() => fireEvent.click(within(row("karin@nordviktimber.example")).getByRole("button", { name: "Revoke" })));
    expect(row("karin@nordviktimber.example").cells[2]?.textContent).toBe("Revoked");
    await pressAndReload(() => fireEvent.click(within(row("karin@nordviktimber.example")).getByRole("button", { name: "Restore" })));
    expect(row("karin@nordviktimber.example").cells[2]?.textContent).toBe("Active");
  });
});

describe("shares", () => {
  const nordvik = () => present(portal().relationships[0], "a portal company");

  test("a reference is shared with its field policy; the object is cleared and the rest stays", async () => {
    await shown();
    const reference = present(
      rig.harness.standin.state.world.references.find((r) => r.organizationId === demoIds.organization && !portal().shares.some((s) => s.target_id === r.id)),
      "a reference not shared",
    );
    expect(button("Share").disabled).toBe(true);
    choose("Share with", nordvik().id);
    expect(optionTexts("What to share")[0]).toBe(`Pick a ${termLabel("reference").toLowerCase()}…`);
    choose("What to share", reference.id);
    fireEvent.click(screen.getByLabelText("Client sees the dates"));
    await pressAndReload(() => fireEvent.click(button("Share")));
    expect(rig.callsOf("sharePortalObject")).toEqual([
      [{ relationshipId: nordvik().id, targetKind: "REFERENCE", targetId: reference.id, fieldPolicy: { showStatus: true, showDates: false } }],
    ]);
    expect(notice()).toBe("Shared. It appears on their portal immediately.");
    expect([choice("Share with").value, choice("Kind").value, choice("What to share").value]).toEqual([nordvik().id, "REFERENCE", ""]);
    expect((screen.getByLabelText("Client sees the dates") as HTMLInputElement).checked).toBe(false);
    const row = within(section("Shared with clients")).getByText(reference.title).closest("tr");
    expect([...(row?.cells ?? [])].slice(1, 3).map((cell) => cell.textContent)).toEqual(["reference", nordvik().company_name]);
  });

  test("changing the kind clears the object and hides the policy, which a document share still sends", async () => {
    await shown();
    const file = present(rig.harness.standin.state.world.files.find((f) => f.organizationId === demoIds.organization), "a file");
    choose("Share with", nordvik().id);
    choose("What to share", present(choice("What to share").options[1], "a reference to share").value);
    fireEvent.click(screen.getByLabelText("Client sees the status"));
    choose("Kind", "FILE");
    expect(choice("What to share").value).toBe("");
    expect(optionTexts("What to share")[0]).toBe("Pick a document…");
    expect(screen.queryByLabelText("Client sees the status")).toBeNull();
    choose("What to share", file.id);
    await pressAndReload(() => fireEvent.click(button("Share")));
    expect(rig.callsOf("sharePortalObject")).toEqual([
      [{ relationshipId: nordvik().id, targetKind: "FILE", targetId: file.id, fieldPolicy: { showStatus: false, showDates: true } }],
    ]);
  });

  test("cancelled and rejected payments are not offered", async () => {
    const [payment] = books().payments;
    if (!payment) throw new Error("the seed has no payment");
    books().payments.push(
      { ...payment, id: crypto.randomUUID(), counterpartyName: "Cancelled Co", status: "CANCELLED" },
      { ...payment, id: crypto.randomUUID(), counterpartyName: "Rejected Co", status: "REJECTED" },
    );
    await shown();
    choose("Kind", "PAYMENT");
    const offered = optionTexts("What to share");
    expect(offered[0]).toBe("Pick an amount…");
    expect(offered.length).toBeGreaterThan(1);
    expect(offered.filter((text) => /^(Cancelled|Rejected) Co/.test(text))).toEqual([]);
  });

  test("a refused share is told in the notice and the form keeps its choices", async () => {
    rig.harness.standin.controls.addFault({ op: "sharePortalObject", kind: "status", status: 409, envelope: { code: "REFUSED", message: "Already shared" }, times: 1 });
    await shown();
    choose("Share with", nordvik().id);
    const target = present(choice("What to share").options[1], "a reference to share").value;
    choose("What to share", target);
    fireEvent.click(button("Share"));
    await until(() => notice() !== null, "the refusal");
    expect(notice()).toBe("Already shared");
    expect(choice("What to share").value).toBe(target);
  });

  test("a share of a company no longer on the portal reads a dash; revoking takes the row away", async () => {
    const seeded = present(portal().shares[0], "a share");
    portal().shares.push({ ...seeded, id: crypto.randomUUID(), label: null, relationship_id: crypto.randomUUID() });
    await shown();
    const rows = () => [...section("Shared with clients").querySelectorAll<HTMLTableRowElement>("tbody tr")];
    expect(rows()[1]?.cells[0]?.textContent).toBe(seeded.target_id);
    expect(rows()[1]?.cells[2]?.textContent).toBe("—");
    await pressAndReload(() => fireEvent.click(within(present(rows()[0], "the first share")).getByRole("button", { name: "Revoke" })));
    expect(rig.callsOf("revokePortalShare")).toEqual([[seeded.id]]);
    expect(rows()).toHaveLength(1);
  });
});

describe("custom domains", () => {
  test.each([
    ["points at the portal", "clients.example.com", "Domain verified — it now serves the portal.", "Active"],
    [
      "resolves to nothing",
      "clients.example.invalid",
      "Not yet: the CNAME resolves to nothing. Point it at your portal's portal.zarim.invalid address and try again.",
      "Waiting for DNS",
    ],
  ])("a host name that %s is added and verified", async (_what, hostname, told, status) => {
    portal().portal = { ...present(portal().portal, "a portal"), slug: "harbour" };
    books().portalDomains = [];
    await shown();
    const domains = () => section("Custom domain");
    expect(domains().querySelector("table")).toBeNull();
    expect(domains().querySelector("code")?.textContent).toBe("yourname.portal.zarim.invalid");
    type("Host name", "   ");
    expect(button("Add domain").disabled).toBe(true);
    type("Host name", ` ${hostname} `);
    await pressAndReload(() => fireEvent.click(button("Add domain")));
    expect(rig.callsOf("addPortalDomain")).toEqual([[hostname]]);
    expect(field("Host name").value).toBe("");
    const row = () => present(within(domains()).getByText(hostname).closest("tr"), "the domain row");
    expect(row().cells[1]?.textContent).toBe("Waiting for DNS");
    await pressAndReload(() => {
      const verify = within(row()).getByRole("button", { name: "Verify" });
      fireEvent.click(verify);
      fireEvent.click(verify);
    });
    expect(rig.callsOf("verifyPortalDomain")).toHaveLength(1);
    expect(notice()).toBe(told);
    expect(row().cells[1]?.textContent).toBe(status);
    await pressAndReload(() => fireEvent.click(within(row()).getByRole("button", { name: "Remove" })));
    expect(domains().querySelector("table")).toBeNull();
  });

  test("a host name that is not one is told with its field and stays typed", async () => {
    await shown();
    type("Host name", "not a host");
    fireEvent.click(button("Add domain"));
    await until(() => notice() !== null, "the refusal");
    expect(notice()).toBe("Host name: use a host name such as portal.example.com");
    expect(field("Host name").value).toBe("not a host");
  });
});

describe("the preview", () => {
  test("shows what the chosen company sees, is asked again when a share changes, and goes with the choice", async () => {
    const relationship = present(portal().relationships[0], "a portal company");
    present(portal().shares[0], "a share").fieldPolicy = { showStatus: false, showDates: true };
    await shown();
    const body = () => document.querySelector(".portal-preview-body");
    choose("Preview as", relationship.id);
    await until(() => body() !== null, "the preview");
    const headings = [...(body()?.querySelectorAll("h4") ?? [])].map((h) => h.textContent);
    expect(headings).toEqual(["They see 1 shared item of work", "0 documents", "0 amounts"]);
    expect(body()?.querySelector("li")?.textContent).toMatch(/ · status hidden$/);

    await pressAndReload(() => fireEvent.click(within(section("Shared with clients")).getByRole("button", { name: "Revoke" })));
    expect(rig.callsOf("portalPreview")).toHaveLength(2);
    expect(body()?.querySelector("h4")?.textContent).toBe("They see 0 shared items of work");

    choose("Preview as", "");
    expect(body()).toBeNull();
  });
});
