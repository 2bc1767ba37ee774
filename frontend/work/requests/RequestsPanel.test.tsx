import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { formatDayAndMonth } from "../../shell/memberText.js";
import { RequestsPanel } from "./RequestsPanel.js";
import { membershipIds, teamBooks } from "./testing/teamWorld.js";

const rig = screenRig();
afterEach(cleanup);

const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const loads = () => rig.callsOf("myRequests").map(([box]) => box);
const openItems = () => [...document.querySelectorAll(".request-list:not(.is-quiet) > li")];
const itemOf = (title: string) => {
  const item = openItems().find((li) => li.querySelector(".request-head strong")?.textContent === title);
  if (!item) throw new Error(`no open request "${title}"`);
  return item as HTMLElement;
};
const actionsOf = (title: string) => within(itemOf(title)).getAllByRole("button").map((b) => b.textContent);
const closedItems = () => [...document.querySelectorAll(".request-list.is-quiet > li")].map((li) => li.textContent);
const serverState = (title: string) => teamBooks(rig).requests.find((r) => r.title === title)?.state;

async function mount() {
  render(<RequestsPanel />);
  await waitFor(() => expect(rig.unanswered()).toBe(0));
  await waitFor(() => expect(openItems().length + closedItems().length).toBeGreaterThan(0));
}

describe("the boxes", () => {
  test("opens on what is asked of me, with the asker, body, context and the recipient's moves; the other box has Withdraw", async () => {
    await mount();
    expect(button("Asked of me").className).toBe("chip on");
    const item = itemOf("Approve the extra storage days at Portside");
    expect(item.querySelector(".pill")?.textContent).toBe("pending");
    expect(item.querySelector(".muted.small")?.textContent).toMatch(/^from Priya Nair · due /);
    expect(item.querySelector(".request-body")?.textContent).toMatch(/^The container waited four days/);
    expect(item.querySelectorAll(".context-cards .context-card")).toHaveLength(1);
    expect(actionsOf("Approve the extra storage days at Portside")).toEqual(["Start", "Done", "Decline"]);

    fireEvent.click(button("I asked"));
    await waitFor(() => expect(openItems().map((li) => li.querySelector("strong")?.textContent)).toEqual(["Check the Kessler invoice against the quote"]));
    expect(button("I asked").className).toBe("chip on");
    const mine = itemOf("Check the Kessler invoice against the quote");
    expect(mine.querySelector(".pill")?.className).toBe("pill on");
    expect(mine.querySelector(".pill")?.textContent).toBe("in progress");
    expect(mine.querySelector(".muted.small")?.textContent).toMatch(/^to Jonas Berg · due /);
    expect(actionsOf("Check the Kessler invoice against the quote")).toEqual(["Withdraw"]);
    expect(loads()).toEqual(["inbox", "sent"]);
  });

  test("a failed load shows the server's message with Try again, never an empty box; trying again loads the box", async () => {
    rig.harness.standin.controls.addFault({ op: "myRequests", kind: "status", status: 500, envelope: { code: "BOOM", message: "Broken" }, times: 1 });
    render(<RequestsPanel />);
    await waitFor(() => expect(screen.getByText("Broken")).toBeTruthy());
    expect(screen.queryByText("Nothing outstanding.")).toBeNull();
    fireEvent.click(button("Try again"));
    await waitFor(() => expect(openItems().length).toBeGreaterThan(0));
    expect(loads()).toEqual(["inbox", "inbox"]);
  });

  test("of many closed requests the first 20 show, state in lower case", async () => {
    const books = teamBooks(rig);
    const [template] = books.requests;
    if (!template) throw new Error("no seeded request");
    const ownId = (await membershipIds(rig))["Mira Lindqvist"];
    books.requests = Array.from({ length: 25 }, (_, i) => ({
      ...template, id: crypto.randomUUID(), title: `Closed ${i + 1}`, state: i % 2 ? "DECLINED" : "DONE",
      recipientMembershipId: ownId ?? "", createdAt: new Date(Date.UTC(2026, 0, 30 - i)).toISOString(),
    }));
    await mount();
    expect(screen.getByText("Nothing outstanding.")).toBeTruthy();
    expect(closedItems()).toEqual(Array.from({ length: 20 }, (_, i) => `Closed ${i + 1}${i % 2 ? "declined" : "done"}`));
  });
});

describe("deciding", () => {
  const title = "Approve the extra storage days at Portside";

  test("Start, then Done: each sent once, the box reloaded, the request closed at the end", async () => {
    await mount();
    fireEvent.click(button("Start"));
    fireEvent.click(button("Start"));
    expect(openItems().flatMap((li) => within(li as HTMLElement).getAllByRole("button")).every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
    await waitFor(() => expect(itemOf(title).querySelector(".pill")?.textContent).toBe("in progress"));
    expect(serverState(title)).toBe("IN_PROGRESS");
    expect(actionsOf(title)).toEqual(["Done", "Decline"]);

    fireEvent.click(button("Done"));
    await waitFor(() => expect(closedItems()).toContain(`${title}done`));
    expect(rig.callsOf("decideRequest").map(([, state]) => state)).toEqual(["IN_PROGRESS", "DONE"]);
    expect(loads()).toEqual(["inbox", "inbox", "inbox"]);
    expect(screen.getByText("Nothing outstanding.")).toBeTruthy();
  });

  test("a refused move shows the server's message and leaves the row; the next attempt clears it", async () => {
    rig.harness.standin.controls.addFault({ op: "decideRequest", kind: "status", status: 409, envelope: { code: "REQUEST_CLOSED", message: "That request is closed" }, times: 1 });
    await mount();
    fireEvent.click(button("Decline"));
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("That request is closed"));
    // The finished write is announced, refused or not: the list is read again quietly.
    await waitFor(() => expect(loads()).toEqual(["inbox", "inbox"]));
    expect(actionsOf(title)).toEqual(["Start", "Done", "Decline"]);
    expect(button("Start").disabled).toBe(false);

    fireEvent.click(button("Start"));
    await waitFor(() => expect(screen.queryByRole("alert")).toBeNull());
    await waitFor(() => expect(serverState(title)).toBe("IN_PROGRESS"));
  });
});

describe("asking someone", () => {
  const field = (name: string) => screen.getByRole(name === "Ask" ? "combobox" : "textbox", { name }) as HTMLInputElement;
  const type = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });

  async function openComposer() {
    await mount();
    fireEvent.click(button("Ask someone"));
    await waitFor(() => expect(within(field("Ask")).getAllByRole("option").length).toBeGreaterThan(1));
  }

  test("colleagues are everyone but me; the request goes with a trimmed title and the picked day's UTC midnight, then I asked shows it", async () => {
    const ids = await membershipIds(rig);
    await openComposer();
    expect(within(field("Ask")).getAllByRole("option").map((o) => o.textContent)).toEqual(["Choose a colleague", "Tomas Hale", "Priya Nair", "Jonas Berg", "Elena Rossi"]);
    const send = button("Send request");
    expect(send.disabled).toBe(true);
    type("What do you need", "  Check the Kessler rate  ");
    expect(send.disabled).toBe(true);
    fireEvent.change(field("Ask"), { target: { value: ids["Tomas Hale"] } });
    expect(send.disabled).toBe(false);
    fireEvent.change(document.querySelector('input[type="date"]') as HTMLInputElement, { target: { value: "2026-03-05" } });
    rig.calls.length = 0;

    fireEvent.click(send);
    await waitFor(() => expect(document.querySelector(".request-form")).toBeNull());
    expect(rig.callsOf("createRequest")).toEqual([[{ recipientMembershipId: ids["Tomas Hale"], title: "Check the Kessler rate", body: null, dueAt: "2026-03-05T00:00:00.000Z" }]]);
    expect(button("I asked").className).toBe("chip on");
    await waitFor(() => expect(loads().at(-1)).toBe("sent"));
    await waitFor(() => expect(itemOf("Check the Kessler rate").querySelector(".muted.small")?.textContent).toMatch(/^to Tomas Hale · due /));
  });

  test("choosing someone away says until when, and choosing someone present says nothing", async () => {
    const ids = await membershipIds(rig);
    const jonas = rig.harness.standin.state.world.memberships.find((m) => m.id === ids["Jonas Berg"]);
    if (!jonas?.absenceTo) throw new Error("the seed has Jonas away");
    await openComposer();
    fireEvent.change(field("Ask"), { target: { value: ids["Jonas Berg"] } });
    expect(screen.getByRole("status").textContent).toBe(`Jonas Berg is away until ${formatDayAndMonth(jonas.absenceTo)}. The request waits for them.`);
    fireEvent.change(field("Ask"), { target: { value: ids["Tomas Hale"] } });
    expect(screen.queryByRole("status")).toBeNull();
  });

  test("a title of one character after trimming cannot be sent; the details go trimmed", async () => {
    const ids = await membershipIds(rig);
    await openComposer();
    fireEvent.change(field("Ask"), { target: { value: ids["Jonas Berg"] } });
    type("What do you need", "  x  ");
    expect(button("Send request").disabled).toBe(true);
    fireEvent.submit(document.querySelector(".request-form") as HTMLFormElement);
    expect(rig.callsOf("createRequest")).toEqual([]);

    type("What do you need", "xy");
    type("Anything else", "  the March one \n");
    fireEvent.submit(document.querySelector(".request-form") as HTMLFormElement);
    await waitFor(() => expect(rig.callsOf("createRequest")).toHaveLength(1));
    expect(rig.callsOf("createRequest")[0]?.[0]).toMatchObject({ title: "xy", body: "the March one", dueAt: null });
  });

  test("a refused request keeps the form and what was typed, with the server's message", async () => {
    rig.harness.standin.controls.addFault({ op: "createRequest", kind: "status", status: 422, envelope: { code: "INVALID", message: "That colleague cannot take requests" } });
    const ids = await membershipIds(rig);
    await openComposer();
    fireEvent.change(field("Ask"), { target: { value: ids["Priya Nair"] } });
    type("What do you need", "Check the rate");
    fireEvent.click(button("Send request"));
    expect(button(/Sending…/).disabled).toBe(true);
    await waitFor(() => expect(within(document.querySelector(".request-form") as HTMLElement).getByRole("alert").textContent).toBe("That colleague cannot take requests"));
    expect(field("What do you need").value).toBe("Check the rate");
    expect(field("Ask").value).toBe(ids["Priya Nair"]);
    expect(button("Send request").disabled).toBe(false);
    await waitFor(() => expect(loads()).toEqual(["inbox", "inbox"]));
  });

  test("Cancel closes the form; it opens again empty", async () => {
    await openComposer();
    type("What do you need", "Check the rate");
    fireEvent.click(button("Cancel"));
    expect(document.querySelector(".request-form")).toBeNull();
    fireEvent.click(button("Ask someone"));
    expect(field("What do you need").value).toBe("");
    await waitFor(() => expect(rig.callsOf("members")).toHaveLength(2));
  });
});
