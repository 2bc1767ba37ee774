import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { TeamView } from "./TeamView.js";
import { formatShortDate } from "./teamFormat.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const panel = (title: string) => screen.getByRole("heading", { name: new RegExp(`^${title}`) }).closest("section") as HTMLElement;
const card = (name: string) => screen.getByText(name, { selector: ".person-card strong" }).closest(".person-card") as HTMLElement;
const tab = (label: string) => screen.getByRole("button", { name: label });
const shown = () => until(() => !screen.queryByText("Loading the team…"), "the overview");

describe("overview", () => {
  test("people, their absences and cover, the stats and the feeds, from one answer", async () => {
    // The overview lists the handovers the member is part of: this one hands Elena's work to Mira.
    const [handover] = books().handovers;
    const mira = rig.harness.standin.state.membership(demoIds.users.mira, demoIds.organization);
    if (handover && mira) handover.delegateMembershipId = mira.id;
    render(<TeamView />);
    await shown();
    const jonasAway = books().absences.find((a) => a.kind === "TRAINING");
    expect(within(card("Jonas Berg")).getByText(`Away until ${formatShortDate(jonasAway?.to)}`).className).toBe("person-state is-away");
    expect(within(card("Jonas Berg")).getByText("Covered by Mira Lindqvist")).toBeTruthy();
    expect(within(card("Mira Lindqvist")).getByText("owner")).toBeTruthy();
    expect(within(card("Mira Lindqvist")).getByText("Covering Jonas Berg").className).toBe("pill on");

    const stats = [...document.querySelectorAll(".stat")].map((stat) => [stat.className, stat.textContent]);
    expect(stats).toEqual([
      ["stat stat-ok", "4Here today"],
      ["stat stat-warn", "1Away"],
      ["stat stat-accent", "1Requests for you"],
      ["stat stat-muted", "1You are waiting on"],
    ]);
    expect(within(panel("People")).getByText("5")).toBeTruthy();

    const conversations = panel("Recent conversations");
    expect(within(conversations).getByText("Mira Lindqvist, Jonas Berg")).toBeTruthy();
    expect(within(conversations).getByText("Thanks, I'll look tonight.")).toBeTruthy();
    const requests = panel("Requests");
    expect(within(requests).getByText("from Priya Nair")).toBeTruthy();
    expect(within(requests).getByText("you asked Jonas Berg · in progress").closest("li")?.className).toBe("is-quiet");
    expect(within(panel("Who is away")).getAllByText("now")).toHaveLength(1);
    const handovers = panel("Coverage & handovers");
    expect(within(handovers).getByText("You are covering Elena Rossi")).toBeTruthy();
    expect([...handovers.querySelectorAll(".pill")].map((pill) => [pill.className, pill.textContent])).toEqual([["pill", "in progress"]]);
    expect(rig.callsOf("teamOverview")).toHaveLength(1);
  });

  test("empty lists read their empty texts and the handover panel goes", async () => {
    books().handovers.length = 0;
    books().absences.length = 0;
    books().chats.length = 0;
    books().requests.length = 0;
    for (const todo of rig.harness.standin.state.world.todos) todo.completedAt = null;
    render(<TeamView />);
    await shown();
    expect(screen.queryByRole("heading", { name: "Coverage & handovers" })).toBeNull();
    for (const text of [
      "No conversations yet.",
      "Nothing outstanding.",
      "Nobody has recorded time off. Absence is set from Cover & handover.",
      "Nothing recorded yet.",
    ]) {
      expect(screen.getByText(text)).toBeTruthy();
    }
  });

  test("panel actions open their tabs; a failed overview shows its banner on every tab", async () => {
    rig.harness.standin.controls.addFault({ op: "teamOverview", kind: "status", status: 503, envelope: { code: "DOWN", message: "Team is resting" }, times: 1 });
    render(<TeamView />);
    await until(() => !!screen.queryByText("Team is resting"), "the failure");
    expect(screen.getByText("Loading the team…")).toBeTruthy();
    fireEvent.click(tab("Activity"));
    expect(tab("Activity").className).toBe("chip on");
    expect(screen.getByText("Team is resting").className).toBe("auth-error");
    await until(() => !!document.querySelector(".set-people"), "the activity figures");
  });

  test("the conversation panel's action opens the chat tab", async () => {
    render(<TeamView />);
    await shown();
    fireEvent.click(within(panel("Recent conversations")).getByRole("button", { name: "Go to chat" }));
    expect(tab("Conversations").className).toBe("chip on");
    expect(tab("Overview").className).toBe("chip");
  });

  test("a finished handover's way on opens the requests tab", async () => {
    render(<TeamView />);
    fireEvent.click(tab("Cover & handover"));
    const delegate = () => screen.getByRole("combobox", { name: "Covered by" }) as HTMLSelectElement;
    await until(() => delegate().options.length > 1 && screen.queryAllByRole("checkbox").length > 0, "the handover form");
    fireEvent.click(screen.getAllByRole("checkbox")[0] as HTMLElement);
    fireEvent.change(delegate(), { target: { value: [...delegate().options].find((o) => o.text === "Priya Nair")?.value } });
    fireEvent.change(screen.getByLabelText("Away from"), { target: { value: "2026-03-02" } });
    fireEvent.change(screen.getByLabelText("Until"), { target: { value: "2026-03-06" } });
    fireEvent.click(screen.getByRole("button", { name: /^Hand over/ }));
    await until(() => !!screen.queryByRole("button", { name: "See the requests" }), "the handover");
    fireEvent.click(screen.getByRole("button", { name: "See the requests" }));
    expect(tab("Requests").className).toBe("chip on");
  });
});
