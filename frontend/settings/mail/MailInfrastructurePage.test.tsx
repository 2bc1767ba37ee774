import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { MailInfrastructurePage } from "./MailInfrastructurePage.js";

// The page against the stand-in's demo workspace, signed in as its Owner.

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const world = () => rig.harness.standin.state.world;
const settled = () => answered(rig, "the stand-in's answers");
const card = (address: string) => within(screen.getByRole("article", { name: address }));
const tile = (label: string) => screen.getByText(label, { selector: ".set-tile-label" }).closest(".set-tile")?.textContent;

/** Only the given capabilities, as a server list that decides alone. */
function holding(capabilities: string[]) {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap?.activeWorkspace) throw new Error("no session");
  useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, capabilities } } });
}

async function mount(focus: string | null = null) {
  await act(() => useMailStore.getState().loadMailboxes());
  const view = render(<MailInfrastructurePage focus={focus} />);
  await settled();
  return view;
}

describe("the overview", () => {
  test("tiles count the mailboxes, those needing attention, the indexed messages and every signature", async () => {
    await mount();
    const indexed = world()
      .mailboxes.filter((mb) => mb.organizationId === demoIds.organization)
      .reduce((sum, mb) => sum + mb.sync.indexedCount, 0);
    expect(tile("Mailboxes")).toContain("3");
    expect(tile("Healthy")).toBe("2Healthy1 need attention");
    expect(tile("Messages indexed")).toContain(indexed.toLocaleString());
    expect(tile("Signatures")).toContain("2");
  });

  test("each card shows its status, facts and quota, and the actions of a user who may connect", async () => {
    await mount();
    const ops = card("ops@lindqvisthale.example");
    expect(ops.getByText("Connected")).toBeTruthy();
    expect(ops.getByText("IMAP · Shared")).toBeTruthy();
    expect(ops.getByText("Server space")).toBeTruthy();
    expect(ops.getByRole("button", { name: "Reconnect" })).toBeTruthy();
    const personal = card("mira@lindqvisthale.example");
    expect(personal.getByText("Needs reconnecting")).toBeTruthy();
    expect(personal.getByText("This server does not publish a quota.")).toBeTruthy();
    expect(personal.getByRole("button", { name: "Fix connection" })).toBeTruthy();
    expect(card("accounts@lindqvisthale.example").getByText("Microsoft 365 · Shared")).toBeTruthy();
  });

  test("without mailbox.connect: Sync now only, and the empty text says whose the connecting is", async () => {
    holding(["mailbox.grant"]);
    await mount();
    const ops = card("ops@lindqvisthale.example");
    expect(ops.getAllByRole("button").map((b) => b.textContent)).toEqual(["Sync now"]);
    expect(screen.queryByRole("button", { name: /Connect mailbox/ })).toBeNull();
    cleanup();
    world().mailboxes = world().mailboxes.filter((mb) => mb.organizationId !== demoIds.organization);
    rig.cache.invalidate();
    await mount();
    expect(screen.getByText("No mailbox is connected yet. Connecting the company’s mail accounts is the Owner’s.")).toBeTruthy();
    expect(tile("Healthy")).toBe("0Healthyall syncing");
  });

  test("the signatures summary shows the first four stored frames unfilled, while the tile counts all", async () => {
    const books = world().books[demoIds.organization];
    if (!books) throw new Error("no books");
    const [first] = books.signatures;
    if (!first) throw new Error("no signature");
    for (let i = 0; i < 4; i++) books.signatures.push({ ...first, id: crypto.randomUUID(), name: `Extra ${i}` });
    await mount();
    expect(tile("Signatures")).toContain("6");
    expect(document.querySelectorAll(".set-signature")).toHaveLength(4);
    expect(document.querySelector(".set-signature-preview")?.textContent).toContain("{{name}}");
  });
});

describe("actions", () => {
  test("Sync now marks its card until the request ends", async () => {
    await mount();
    const ops = card("ops@lindqvisthale.example");
    fireEvent.click(ops.getByRole("button", { name: "Sync now" }));
    expect((ops.getByRole("button", { name: "Syncing…" }) as HTMLButtonElement).disabled).toBe(true);
    await settled();
    expect(ops.getByRole("button", { name: "Sync now" })).toBeTruthy();
    expect(rig.callsOf("syncMailbox")).toEqual([[demoIds.mailboxes.ops]]);
  });

  test("the AI window: full history writes null and reads back as the whole history; a mailbox without one says so", async () => {
    const personal = world().mailboxes.find((mb) => mb.id === demoIds.mailboxes.personal);
    if (personal) personal.aiWindowDays = null;
    await mount();
    const select = (address: string) => screen.getByRole("combobox", { name: `AI window for ${address}` }) as HTMLSelectElement;
    expect([select("ops@lindqvisthale.example").value, select("accounts@lindqvisthale.example").value]).toEqual(["90", "365"]);
    expect(select("mira@lindqvisthale.example").selectedOptions[0]?.textContent).toBe("Not chosen — AI is off");
    fireEvent.change(select("ops@lindqvisthale.example"), { target: { value: "full" } });
    expect(select("ops@lindqvisthale.example").disabled).toBe(true);
    await settled();
    await waitFor(() => expect(select("ops@lindqvisthale.example").disabled).toBe(false));
    expect(rig.callsOf("setAiWindow")).toEqual([[demoIds.mailboxes.ops, null]]);
    expect(select("ops@lindqvisthale.example").value).toBe("full");
    cleanup();
    holding(["mailbox.grant"]);
    await mount();
    expect(select("ops@lindqvisthale.example").disabled).toBe(true);
  });

  test("Disconnect asks first: no leaves it, yes removes it and reloads the list", async () => {
    const confirm = vi.fn().mockReturnValueOnce(false).mockReturnValueOnce(true);
    vi.stubGlobal("confirm", confirm);
    await mount();
    fireEvent.click(card("accounts@lindqvisthale.example").getByRole("button", { name: "Disconnect" }));
    expect(confirm).toHaveBeenLastCalledWith("Disconnect accounts@lindqvisthale.example? Indexed history stays.");
    expect(rig.callsOf("disconnectMailbox")).toEqual([]);
    fireEvent.click(card("accounts@lindqvisthale.example").getByRole("button", { name: "Disconnect" }));
    await settled();
    await act(() => until(() => !screen.queryByRole("article", { name: "accounts@lindqvisthale.example" }), "the card to go"));
    expect(rig.callsOf("disconnectMailbox")).toEqual([[demoIds.mailboxes.accounts]]);
  });

  test("the reconnect dialog opens for its mailbox; a reconnection closes it and reloads the mailboxes", async () => {
    const ops = world().mailboxes.find((mb) => mb.id === demoIds.mailboxes.ops);
    if (!ops) throw new Error("no operations mailbox");
    ops.state = "ERROR";
    ops.sync = { ...ops.sync, errorDetail: "The server refused the password." };
    await mount();
    const opsCard = card("ops@lindqvisthale.example");
    expect(opsCard.getByText("The server refused the password.")).toBeTruthy();
    fireEvent.click(opsCard.getByRole("button", { name: "Fix connection" }));
    const dialog = within(screen.getByRole("dialog", { name: "Reconnect ops@lindqvisthale.example" }));
    expect(dialog.getByText(/^Enter the current password/)).toBeTruthy();
    await settled();
    fireEvent.change(dialog.getByLabelText("Password"), { target: { value: "current" } });
    const loads = rig.callsOf("mailBootstrap").length;
    fireEvent.click(dialog.getByRole("button", { name: "Reconnect" }));
    await act(() => until(() => screen.queryByRole("dialog") === null, "the dialog to close"));
    await settled();
    expect(rig.callsOf("mailBootstrap").length).toBe(loads + 1);
    expect(card("ops@lindqvisthale.example").getByText("Connected")).toBeTruthy();
  });
});

describe("sub-pages", () => {
  test("focus opens a sub-page, its back button the overview, and a later focus follows", async () => {
    const view = await mount("mail/signatures");
    expect(screen.getByRole("heading", { name: "Signatures", level: 1 })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Mail & identity" }));
    expect(screen.getByRole("heading", { name: "Mail & identity" })).toBeTruthy();
    view.rerender(<MailInfrastructurePage focus="mail/branding" />);
    expect(screen.getByRole("heading", { name: "Company identity" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Mail & identity" }));
    fireEvent.click(screen.getByRole("button", { name: /Signatures.*company frames/ }));
    await settled();
    expect(screen.getByRole("heading", { name: "Signatures", level: 1 })).toBeTruthy();
    // Loaded once for the page, not again for each sub-page.
    expect(rig.callsOf("coverage")).toHaveLength(1);
  });

  test("a failed read of the figures says so and reads again on Try again", async () => {
    rig.harness.standin.controls.addFault({ op: "coverage", kind: "status", status: 500, envelope: null, times: 1 });
    await mount();
    expect(screen.getByRole("alert").textContent).toContain("could not be loaded");
    expect(card("ops@lindqvisthale.example").getAllByText("—")).toHaveLength(2);
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await settled();
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
