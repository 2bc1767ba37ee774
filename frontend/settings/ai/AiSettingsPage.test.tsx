import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { apiClientFor, demoIds, until } from "../../core/stores/testing/standinStores.js";
import { routeWindowApi } from "../../core/stores/testing/windowApi.js";
import { MyAiPage } from "../account/MyAiPage.js";
import { AiSettingsPage } from "./AiSettingsPage.js";

// The page against the stand-in's demo workspace, signed in as its Owner.

const rig = screenRig();
afterEach(cleanup);

const books = () => {
  const found = rig.harness.standin.state.world.books[demoIds.organization];
  if (!found) throw new Error("no books");
  return found;
};
const settled = () => answered(rig, "the stand-in's answers");
const tile = (label: string) => screen.getByText(label, { selector: ".set-tile-label" }).closest(".set-tile")?.textContent;
const switchOf = (title: string) => screen.getByRole("checkbox", { name: new RegExp(`^${title}`) }) as HTMLInputElement;
const presetCard = (label: string) => screen.getByRole("button", { name: new RegExp(`^${label}`) }) as HTMLButtonElement;
const chooser = (label: string) => screen.getByRole("combobox", { name: label }) as HTMLSelectElement;
const windowOf = (address: string) => screen.getByRole("combobox", { name: `AI window for ${address}` }) as HTMLSelectElement;
const refuse = (op: string, message: string) =>
  rig.harness.standin.controls.addFault({ op, kind: "status", status: 403, envelope: { code: "FORBIDDEN", message }, times: 1 });

/** Only the given capabilities, as a server list that decides alone. */
function holding(capabilities: string[]) {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap?.activeWorkspace) throw new Error("no session");
  useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, capabilities } } });
}

async function mount(focus: string | null = null) {
  const view = render(<AiSettingsPage focus={focus} />);
  await settled();
  return view;
}

describe("policy writes", () => {
  test("a switch writes its one field, reloads, and shows what the server now holds", async () => {
    await mount();
    expect(switchOf("Read scanned documents").checked).toBe(false);
    fireEvent.click(switchOf("Read scanned documents"));
    expect(switchOf("Summarise threads").disabled).toBe(true);
    await settled();
    expect(rig.callsOf("updateAiPolicy")).toEqual([[{ ocrEnabled: true }]]);
    expect(rig.callsOf("aiPolicy")).toHaveLength(2);
    expect(books().aiPolicy.ocrEnabled).toBe(true);
    expect(switchOf("Read scanned documents").checked).toBe(true);
    expect(switchOf("Read scanned documents").disabled).toBe(false);
  });

  test("a refused switch goes back to the stored value and says why", async () => {
    await mount();
    refuse("updateAiPolicy", "Only the Owner may change the AI policy");
    fireEvent.click(switchOf("Draft replies"));
    await settled();
    expect(screen.getByRole("alert").textContent).toBe("Only the Owner may change the AI policy");
    expect(switchOf("Draft replies").checked).toBe(true);
    expect(switchOf("Draft replies").disabled).toBe(false);
    expect(books().aiPolicy.draftingEnabled).toBe(true);
  });

  test.each([
    ["Custom from Recommended sends the to-do threshold alone", [0.7, 0.9], "Custom", { todoProposeThreshold: 0.6 }, "custom"],
    ["Recommended again while marked sends both again", [0.7, "0.900"], "Recommended", { todoProposeThreshold: 0.7, referenceAutoLinkThreshold: 0.9 }, "recommended"],
    ["Conservative from Custom", ["0.600", 0.9], "Conservative", { todoProposeThreshold: 0.85, referenceAutoLinkThreshold: 0.95 }, "conservative"],
  ] as const)("%s", async (_name, [todo, reference], card, sent, after) => {
    Object.assign(books().aiPolicy, { todoProposeThreshold: todo, referenceAutoLinkThreshold: reference });
    await mount();
    fireEvent.click(presetCard(card));
    await settled();
    expect(rig.callsOf("updateAiPolicy")).toEqual([[sent]]);
    const marked = document.querySelector(".set-option.is-active")?.textContent ?? "";
    expect(marked.toLowerCase()).toContain(after);
    if (after === "custom") {
      expect([chooser("Propose a task when sure").value, chooser("Link a reference when sure").value]).toEqual(["0.600", "0.900"]);
    } else {
      expect(screen.queryByRole("combobox", { name: "Propose a task when sure" })).toBeNull();
    }
  });

  test("thresholds sent as text and as numbers: 0.7 with 0.95 is Custom, its choosers at 0.700 and 0.950; a choice writes one number", async () => {
    Object.assign(books().aiPolicy, { todoProposeThreshold: "0.700", referenceAutoLinkThreshold: 0.95 });
    await mount();
    expect(document.querySelector(".set-option.is-active")?.textContent).toContain("Custom");
    expect([chooser("Propose a task when sure").value, chooser("Link a reference when sure").value]).toEqual(["0.700", "0.950"]);
    fireEvent.change(chooser("Link a reference when sure"), { target: { value: "0.800" } });
    await settled();
    expect(rig.callsOf("updateAiPolicy")).toEqual([[{ referenceAutoLinkThreshold: 0.8 }]]);
    expect(chooser("Link a reference when sure").value).toBe("0.800");
  });

  test("blocked words are saved trimmed, without empty pieces, in order; the field then shows them as stored", async () => {
    await mount();
    const field = screen.getByRole("textbox", { name: "Never send to AI" }) as HTMLInputElement;
    fireEvent.change(field, { target: { value: "  newsletter , , out of office,,   stop sales  " } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await settled();
    expect(rig.callsOf("updateAiPolicy")).toEqual([[{ blockedKeywords: ["newsletter", "out of office", "stop sales"] }]]);
    expect(field.value).toBe("newsletter, out of office, stop sales");
    expect(screen.getByRole("button", { name: "Saved" })).toBeTruthy();
    fireEvent.change(field, { target: { value: "newsletter" } });
    expect(screen.getByRole("button", { name: "Save" })).toBeTruthy();
  });

  test("Enter in the blocked words saves them", async () => {
    const user = userEvent.setup();
    await mount();
    const field = screen.getByRole("textbox", { name: "Never send to AI" }) as HTMLInputElement;
    await user.clear(field);
    await user.type(field, "newsletter{Enter}");
    await settled();
    expect(rig.callsOf("updateAiPolicy")).toEqual([[{ blockedKeywords: ["newsletter"] }]]);
    expect(screen.getByRole("button", { name: "Saved" })).toBeTruthy();
  });

  test("refused blocked words keep what was typed and the button reads Save", async () => {
    await mount();
    const field = screen.getByRole("textbox", { name: "Never send to AI" }) as HTMLInputElement;
    refuse("updateAiPolicy", "Not now");
    fireEvent.change(field, { target: { value: "newsletter" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await settled();
    expect(screen.getByRole("alert").textContent).toBe("Not now");
    expect(field.value).toBe("newsletter");
    expect(screen.getByRole("button", { name: "Save" })).toBeTruthy();
  });
});

describe("what AI reads", () => {
  test("a mailbox without a window says so and is not counted; Full history writes null and reads back as the whole history, here and in the mail store", async () => {
    const personal = rig.harness.standin.state.world.mailboxes.find((mb) => mb.id === demoIds.mailboxes.personal);
    if (personal) personal.aiWindowDays = null;
    await mount();
    expect(tile("Mailboxes analysed")).toContain("2 / 3");
    expect(windowOf("mira@lindqvisthale.example").selectedOptions[0]?.textContent).toBe("AI off — no window chosen");
    fireEvent.change(windowOf("mira@lindqvisthale.example"), { target: { value: "full" } });
    await settled();
    expect(rig.callsOf("setAiWindow")).toEqual([[demoIds.mailboxes.personal, null]]);
    expect(windowOf("mira@lindqvisthale.example").selectedOptions[0]?.textContent).toBe("Full history");
    expect(tile("Mailboxes analysed")).toContain("3 / 3");
    const stored = () => useMailStore.getState().mailboxes.find((mb) => mb.id === demoIds.mailboxes.personal)?.aiWindowDays;
    await act(() => until(() => stored() === -1, "the mail store's list"));
  });

  test("a refused window says why and shows the window before", async () => {
    await mount();
    refuse("setAiWindow", "That mailbox is not yours to change");
    fireEvent.change(windowOf("ops@lindqvisthale.example"), { target: { value: "30" } });
    await settled();
    expect(screen.getByRole("alert").textContent).toBe("That mailbox is not yours to change");
    expect(windowOf("ops@lindqvisthale.example").value).toBe("90");
    expect(windowOf("ops@lindqvisthale.example").disabled).toBe(false);
  });
});

describe("reading", () => {
  test("a failed read says so with Try again, the rest showing; Try again reads it", async () => {
    rig.harness.standin.controls.addFault({ op: "aiPolicy", kind: "status", status: 503, envelope: null, times: 1 });
    await mount();
    expect(screen.getByRole("alert").textContent).toContain("Some of the AI settings could not be loaded.");
    expect(switchOf("Summarise threads").disabled).toBe(true);
    expect(tile("Mailboxes analysed")).toContain("/ 3");
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await settled();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(switchOf("Summarise threads").checked).toBe(true);
    expect(switchOf("Summarise threads").disabled).toBe(false);
  });

  test("an open request shows as a row for those who decide, and leads to the per-seat page", async () => {
    await mount();
    fireEvent.click(screen.getByRole("button", { name: /1 person is asking for more allowance/ }));
    expect(screen.getByRole("heading", { name: "Per-seat allowance" })).toBeTruthy();
  });

  test("without ai.change_caps every control is locked, no request is read, and the costs stay shut without ai.view_cost", async () => {
    holding(["mailbox.grant"]);
    await mount("ai/usage");
    expect(screen.getByRole("heading", { name: "AI & automation" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "What AI costs" })).toBeNull();
    expect(rig.callsOf("allowanceRequests")).toEqual([]);
    expect(screen.queryByText(/asking for more allowance/)).toBeNull();
    const writers = [
      switchOf("Summarise threads"),
      presetCard("Recommended"),
      windowOf("ops@lindqvisthale.example"),
      screen.getByRole("textbox", { name: "Never send to AI" }),
      screen.getByRole("button", { name: "Save" }),
    ] as HTMLInputElement[];
    expect(writers.map((control) => control.disabled)).toEqual([true, true, true, true, true]);
  });
});

describe("the per-seat allowance", () => {
  const request = () => {
    const found = books().allowanceRequests.find((r) => r.state === "PENDING");
    if (!found) throw new Error("no open request");
    return found;
  };
  const row = (name: RegExp) => {
    const found = screen.getByText(name, { selector: "strong" }).closest(".set-row");
    if (!(found instanceof HTMLElement)) throw new Error("no row");
    return within(found);
  };

  test("an approval grants the credits asked for, and the requester's own page shows the new limit", async () => {
    const { id, requestedCredits, membershipId } = request();
    const before = rig.harness.standin.state.world.memberships.find((m) => m.id === membershipId);
    if (!before) throw new Error("no requester");
    const { creditsUsed, creditLimit } = before;
    await mount("ai/seats");
    fireEvent.click(row(/^Priya Nair · /).getByRole("button", { name: "Approve" }));
    await settled();
    expect(rig.callsOf("decideAllowanceRequest")).toEqual([[id, true, requestedCredits]]);
    expect(screen.queryByText("Waiting for you")).toBeNull();
    cleanup();
    routeWindowApi(await apiClientFor(rig, "lhf-priya"));
    render(<MyAiPage />);
    const limit = `${creditsUsed.toLocaleString()} of ${(creditLimit + requestedCredits).toLocaleString()} credits`;
    await until(() => screen.queryByText(limit) !== null, "the requester's new limit");
  });

  test("a decline sends no credits; a request from someone without a seat reads A member, one without a reason says so", async () => {
    books().allowanceRequests.push({ id: crypto.randomUUID(), membershipId: crypto.randomUUID(), requestedCredits: 1200, reason: null, state: "PENDING" });
    await mount("ai/seats");
    const stranger = row(/^A member · 1,200 credits$/);
    expect(stranger.getByText("No reason given")).toBeTruthy();
    const { id } = request();
    fireEvent.click(row(/^Priya Nair · /).getByRole("button", { name: "Decline" }));
    await settled();
    expect(rig.callsOf("decideAllowanceRequest")).toEqual([[id, false]]);
    expect(books().allowanceRequests.find((r) => r.id === id)?.state).toBe("DECLINED");
    expect(screen.queryByText(/^Priya Nair · /)).toBeNull();
  });

  test("while one decision runs its row is disabled and the others are not; a refusal says why and enables it again", async () => {
    books().allowanceRequests.push({ id: crypto.randomUUID(), membershipId: crypto.randomUUID(), requestedCredits: 300, reason: "Quarter end", state: "PENDING" });
    await mount("ai/seats");
    refuse("decideAllowanceRequest", "That request was withdrawn");
    const priya = row(/^Priya Nair · /);
    fireEvent.click(priya.getByRole("button", { name: "Approve" }));
    expect((priya.getByRole("button", { name: "Approve" }) as HTMLButtonElement).disabled).toBe(true);
    expect((priya.getByRole("button", { name: "Decline" }) as HTMLButtonElement).disabled).toBe(true);
    expect((row(/^A member · 300 credits$/).getByRole("button", { name: "Approve" }) as HTMLButtonElement).disabled).toBe(false);
    await settled();
    expect(screen.getByRole("alert").textContent).toBe("That request was withdrawn");
    expect((priya.getByRole("button", { name: "Approve" }) as HTMLButtonElement).disabled).toBe(false);
  });
});
