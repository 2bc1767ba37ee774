import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { buildAbsence, buildPersonWorkload } from "../../core/contract/fixtures/index.js";
import type { Role } from "../../core/contract/index.js";
import { todayIsoDate } from "../../core/money/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { formatDayAndMonth } from "../../shell/memberText.js";
import { AbsencesPage } from "./AbsencesPage.js";
import { TeamPage } from "./TeamPage.js";
import { WorkloadBoard } from "./WorkloadBoard.js";
import { WorkloadDirectory } from "./WorkloadDirectory.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const rowTexts = (selector: string) => [...document.querySelectorAll(`${selector} tbody tr`)].map((row) => [...row.querySelectorAll("td")].map((cell) => cell.textContent));
const field = (label: string) => within(document.querySelector("form.panel") as HTMLElement).getByLabelText(label);
const entries = () => [...document.querySelectorAll(".panel-list > li")];
const entryOf = (name: string) => entries().find((entry) => entry.querySelector("strong")?.textContent === name) as HTMLElement;

function actAs(role: Role) {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap?.activeWorkspace) throw new Error("no workspace");
  useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role } } });
}

describe("the people board", () => {
  test("rows sorted, with away and area chips, dashes for nothing, the load bar and last active", async () => {
    vi.spyOn(apiClient, "peopleBoard").mockResolvedValue([
      buildPersonWorkload({ name: "Quiet", jobs: 0, tasks: 0, requests: 0, jobsOverdue: 0, tasksOverdue: 0, waitingOnThem: 1, closed30d: 0, lastActiveAt: null }),
      buildPersonWorkload({
        name: "Busy",
        jobs: 3,
        tasks: 2,
        requests: 1,
        jobsOverdue: 1,
        tasksOverdue: 1,
        waitingOnThem: 4,
        closed30d: 5,
        lastActiveAt: new Date(Date.now() - 90 * 60_000).toISOString(),
        away: { to: "2026-08-14" },
        areas: [{ id: crypto.randomUUID(), name: "Sea" }],
      }),
    ]);
    render(<WorkloadBoard />);
    await until(() => document.querySelector(".people-board") !== null, "the board");
    expect(rowTexts(".people-board")).toEqual([
      [`BusyAway to ${formatDayAndMonth("2026-08-14")}Sea`, "3", "2", "1", "2", "4 open", "5", "2h ago"],
      ["Quiet", "—", "—", "—", "—", "1 open", "—", "not yet"],
    ]);
    const [busy, quiet] = [...document.querySelectorAll(".people-board tbody tr")] as HTMLElement[];
    expect([...(busy?.querySelectorAll(".chip") ?? [])].map((chip) => chip.className)).toEqual(["chip is-literal is-overdue", "chip is-literal"]);
    expect(busy?.querySelectorAll("td")[4]?.className).toBe("col-right is-warn");
    expect((busy?.querySelector(".load-bar > span") as HTMLElement).style.width).toBe("100%");
    expect((busy?.querySelector(".load-bar > span") as HTMLElement).className).toBe("is-warn");
    expect((quiet?.querySelector(".load-bar > span") as HTMLElement).style.width).toBe("25%");
    expect(quiet?.querySelectorAll("td")[4]?.className).toBe("col-right");
  });

  test.each([
    { name: "nobody yet", answer: () => Promise.resolve([]), shows: "Nobody active in this workspace yet." },
    { name: "a failure without a message", answer: () => Promise.reject(new Error("")), shows: "That could not be loaded" },
  ])("$name", async ({ answer, shows }) => {
    vi.spyOn(apiClient, "peopleBoard").mockImplementation(answer);
    render(<WorkloadBoard />);
    expect(await screen.findByText(shows)).toBeTruthy();
  });
});

describe("the workload directory", () => {
  test("a search finds names in any case and in their middle; cells show dashes, the role and the away chip", async () => {
    vi.spyOn(apiClient, "peopleBoard").mockResolvedValue([
      buildPersonWorkload({ name: "JONAS BERG", role: "ADMIN", jobs: 0, tasks: 0, jobsOverdue: 0, tasksOverdue: 0, lastActiveAt: null }),
      buildPersonWorkload({ name: "Mira Lindqvist", role: "OWNER", jobs: 1, tasks: 2, jobsOverdue: 1, tasksOverdue: 2, away: { to: "2026-08-14" }, areas: [{ id: crypto.randomUUID(), name: "Sea" }] }),
    ]);
    render(<WorkloadDirectory />);
    await until(() => document.querySelector(".data-table") !== null, "the directory");
    const [jonas, mira] = rowTexts(".view-pane");
    expect(jonas).toEqual(["JONAS BERG", "admin", "", "—", "—", "—", "—", "—"]);
    expect(mira?.slice(0, 7)).toEqual(["Mira Lindqvist", "owner", "Sea", "1", "2", "3", `away until ${formatDayAndMonth("2026-08-14")}`]);
    // A name or a date in a chip keeps its case; the sheet sets only label words in capitals.
    expect([...document.querySelectorAll(".view-pane .chip")].map((chip) => chip.className)).toEqual(["chip is-literal", "chip is-literal tone-warn"]);
    expect(document.querySelector(".cashflow-negative")?.textContent).toBe("3");
    const search = screen.getByRole("searchbox", { name: "Find a colleague" });
    fireEvent.change(search, { target: { value: " nas b " } });
    expect(rowTexts(".view-pane").map((row) => row[0])).toEqual(["JONAS BERG"]);
    fireEvent.change(search, { target: { value: "lind" } });
    expect(rowTexts(".view-pane").map((row) => row[0])).toEqual(["Mira Lindqvist"]);
  });

  test.each([
    { name: "nobody", answer: () => Promise.resolve([]), shows: "Nobody here yet" },
    { name: "a failure", answer: () => Promise.reject(new Error("")), shows: "People could not be loaded" },
  ])("$name", async ({ answer, shows }) => {
    vi.spyOn(apiClient, "peopleBoard").mockImplementation(answer);
    render(<WorkloadDirectory />);
    expect(await screen.findByText(shows)).toBeTruthy();
  });
});

describe("time away", () => {
  async function shown() {
    render(<AbsencesPage />);
    await until(() => document.querySelector(".view-head") !== null, "the absences");
    await answered(rig, "the absences");
  }

  test("a range that ends before it starts, or has no end, is refused and nothing is sent; a one-day absence is saved and listed", async () => {
    books().absences = [];
    await shown();
    expect(screen.getByText("Nobody is away")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Mark time away" }));
    expect((field("From") as HTMLInputElement).value).toBe(todayIsoDate());
    fireEvent.change(field("Why"), { target: { value: "OTHER" } });
    fireEvent.change(field("From"), { target: { value: "2026-07-02" } });
    fireEvent.change(field("To"), { target: { value: "2026-07-01" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(document.querySelector(".banner-warn")?.textContent).toBe("That ends before it starts.");
    fireEvent.change(field("To"), { target: { value: "" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(document.querySelector(".banner-warn")?.textContent).toBe("Say when the absence ends.");
    expect(rig.callsOf("recordAbsence")).toEqual([]);
    fireEvent.change(field("To"), { target: { value: "2026-07-02" } });
    fireEvent.change(field("Note"), { target: { value: "  Dentist  " } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await until(() => entries().length === 1, "the new absence");
    expect(rig.callsOf("recordAbsence")).toEqual([[{ kind: "OTHER", from: "2026-07-02", to: "2026-07-02", note: "Dentist" }]]);
    expect(document.querySelector("form.panel")).toBeNull();
    expect(document.querySelector(".banner-warn")).toBeNull();
    expect(entries()[0]?.querySelector(".muted")?.textContent).toMatch(/^Away · .* · Dentist$/);
    fireEvent.click(screen.getByRole("button", { name: "Mark time away" }));
    expect([(field("Why") as HTMLSelectElement).value, (field("To") as HTMLInputElement).value, (field("Note") as HTMLInputElement).value]).toEqual(["OTHER", "2026-07-02", ""]);
  });

  test("a failed save keeps the form and shows the server's words", async () => {
    await shown();
    rig.harness.standin.controls.addFault({ op: "recordAbsence", kind: "status", status: 503, envelope: null, times: 1 });
    fireEvent.click(screen.getByRole("button", { name: "Mark time away" }));
    fireEvent.change(field("Note"), { target: { value: "Kept" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await until(() => document.querySelector(".banner-warn") !== null, "the failure");
    expect((field("Note") as HTMLInputElement).value).toBe("Kept");
    expect((screen.getByRole("button", { name: "Save" }) as HTMLButtonElement).disabled).toBe(false);
  });

  test.each([
    { role: "MEMBER" as Role, removable: ["Own"] },
    { role: "ADMIN" as Role, removable: ["Own", "Other"] },
  ])("$role sees Remove on $removable; a handed-over count shows as a chip", async ({ role, removable }) => {
    actAs(role);
    vi.spyOn(apiClient, "absences").mockResolvedValue([buildAbsence({ name: "Own", mine: true, itemCount: 0 }), buildAbsence({ name: "Other", mine: false, itemCount: 3 })]);
    await shown();
    expect(entries().filter((entry) => within(entry as HTMLElement).queryByRole("button", { name: "Remove" })).map((entry) => entry.querySelector("strong")?.textContent)).toEqual(removable);
    expect(entryOf("Other").querySelector(".chip")?.textContent).toBe("3 handed over");
    expect(entryOf("Own").querySelector(".chip")).toBeNull();
  });

  test("removing sends at once and reloads; a failed first load shows nobody away", async () => {
    rig.harness.standin.controls.addFault({ op: "absences", kind: "status", status: 503, envelope: null, times: 1 });
    await shown();
    expect(screen.getByText("Nobody is away")).toBeTruthy();
    cleanup();
    await shown();
    const before = entries().length;
    expect(before).toBeGreaterThan(0);
    fireEvent.click(within(entries()[0] as HTMLElement).getByRole("button", { name: "Remove" }));
    await until(() => entries().length === before - 1, "the shorter list");
    expect(rig.callsOf("removeAbsence")).toHaveLength(1);
  });
});

test("the team page starts on the people board and switches tabs", async () => {
  render(<TeamPage />);
  expect([...document.querySelectorAll(".money-tab")].map((tab) => tab.textContent)).toEqual(["People", "Areas", "Away", "Activity"]);
  expect(document.querySelector(".money-tab.is-active")?.textContent).toBe("People");
  await screen.findByRole("heading", { name: "People", level: 1 });
  fireEvent.click(screen.getByRole("button", { name: "Away" }));
  expect(await screen.findByRole("heading", { name: "Away", level: 1 })).toBeTruthy();
  expect(document.querySelector(".money-tab.is-active")?.textContent).toBe("Away");
});
