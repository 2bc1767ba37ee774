import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { SupportAccessPanel } from "./SupportAccessPanel.js";

// Support access against the stand-in's demo workspace, signed in as its Owner.

const rig = screenRig();
afterEach(cleanup);

const sessions = () => {
  const books = rig.harness.standin.state.world.books[demoIds.organization];
  if (!books) throw new Error("no books");
  return books.supportSessions;
};
const settled = () => answered(rig, "the stand-in's answers");
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const hour = 3_600_000;
const at = (offset: number) => new Date(Date.now() + offset).toISOString();

function session(reason: string, start: number, end: number, endedAt: string | null = null) {
  return { id: crypto.randomUUID(), displayName: "", operator: "Support desk", reason, startedAt: at(start), expiresAt: at(end), endedAt };
}

async function mount() {
  render(<SupportAccessPanel />);
  await settled();
}

function fill(reason = "Mail stopped syncing on Monday") {
  fireEvent.click(button("Let Zarim support in"));
  type("Zarim staff username", "lhf-tomas");
  type("Password", rig.harness.standin.signIn.password);
  type("Why is this needed?", reason);
}

describe("sessions", () => {
  test("only an open, unexpired session is live; past access lists ten, ended or open", async () => {
    sessions().length = 0;
    sessions().push(session("Live one", -hour, hour), session("Lapsed", -3 * hour, -2 * hour), session("Ended", -hour, hour, at(-60_000)));
    for (let i = 0; i < 8; i++) sessions().push(session(`Old ${i}`, -48 * hour, -47 * hour, at(-47 * hour)));
    await mount();
    expect([...document.querySelectorAll(".support-live-row strong")].map((row) => row.textContent)).toEqual(["Support desk is in this workspace"]);
    const rows = [...document.querySelectorAll(".support-panel > table tbody tr")];
    expect(rows).toHaveLength(10);
    expect(rows.slice(0, 3).map((row) => row.lastElementChild?.textContent)).toEqual(["open", "open", "ended"]);
  });

  test("diagnostics show the workspace and each mailbox's problem; End now ends it, hides them and reloads", async () => {
    sessions().unshift(session("Looking at sync", -hour, hour));
    await mount();
    fireEvent.click(button("View diagnostics"));
    await settled();
    await waitFor(() => expect(screen.getByRole("heading", { name: "Diagnostics" })).toBeTruthy());
    const personal = within(screen.getByText("mira@lindqvisthale.example").closest("tr") as HTMLElement);
    expect(personal.getByText("AUTH_EXPIRED").parentElement?.textContent).toContain("AUTH_EXPIRED ×3");
    expect(personal.getByText(/^next try /)).toBeTruthy();
    expect(within(screen.getByText("ops@lindqvisthale.example").closest("tr") as HTMLElement).getByText("healthy")).toBeTruthy();
    fireEvent.click(button("End now"));
    await settled();
    await waitFor(() => expect(screen.queryByRole("heading", { name: "Diagnostics" })).toBeNull());
    expect(document.querySelectorAll(".support-live-row")).toHaveLength(0);
    expect(sessions()[0]?.endedAt).not.toBeNull();
  });
});

describe("the form", () => {
  test("Cancel keeps everything typed, the password too, for the next opening", async () => {
    await mount();
    fill();
    fireEvent.click(button("Cancel"));
    fireEvent.click(button("Let Zarim support in"));
    expect([field("Zarim staff username").value, field("Password").value, field("Why is this needed?").value]).toEqual([
      "lhf-tomas",
      rig.harness.standin.signIn.password,
      "Mail stopped syncing on Monday",
    ]);
  });

  test("opening sends the four values, empties the form but the duration, and lists the live session", async () => {
    await mount();
    fill();
    fireEvent.change(screen.getByLabelText("For"), { target: { value: "120" } });
    fireEvent.click(button("Open support session"));
    await settled();
    await waitFor(() => expect(document.querySelectorAll(".support-live-row")).toHaveLength(1));
    expect(rig.callsOf("openSupportSession")).toEqual([
      [{ username: "lhf-tomas", password: rig.harness.standin.signIn.password, reason: "Mail stopped syncing on Monday", minutes: 120 }],
    ]);
    fireEvent.click(button("Let Zarim support in"));
    expect([field("Zarim staff username").value, field("Password").value, field("Why is this needed?").value]).toEqual(["", "", ""]);
    expect((screen.getByLabelText("For") as HTMLSelectElement).value).toBe("120");
  });

  test("a refused login shows the server's message and keeps the form as typed", async () => {
    await mount();
    fill();
    type("Password", "wrong");
    fireEvent.click(button("Open support session"));
    await settled();
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("That support login was not accepted"));
    expect([field("Zarim staff username").value, field("Password").value]).toEqual(["lhf-tomas", "wrong"]);
  });
});

test("a failed read of the sessions offers Try again", async () => {
  rig.harness.standin.controls.addFault({ op: "supportSessions", kind: "status", status: 500, envelope: null, times: 1 });
  await mount();
  fireEvent.click(within(screen.getByRole("alert")).getByRole("button", { name: "Try again" }));
  await settled();
  await waitFor(() => expect(screen.queryByRole("alert")).toBeNull());
  expect(screen.getByRole("heading", { name: "Past access" })).toBeTruthy();
});
