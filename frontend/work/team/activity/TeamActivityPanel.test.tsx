import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import type { FaultKind } from "../../../../standin/src/faults/faults.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { TeamActivityPanel } from "./TeamActivityPanel.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";

const rig = screenRig();
afterEach(cleanup);

const world = () => rig.harness.standin.state.world;
const settings = () => rig.harness.standin.state.books(demoIds.organization).activity;
const mira = () => world().memberships.find((m) => m.userId === demoIds.users.mira && m.organizationId === demoIds.organization);
const person = (name: string) => screen.getByText(name, { selector: ".set-person-name strong" }).closest(".set-person") as HTMLElement;
const lines = (name: string) => [...person(name).querySelectorAll(".set-person-meta")].map((line) => line.textContent);
const range = (label: string) => screen.getByRole("button", { name: label });
const settled = () => until(() => !screen.queryByText("Loading…"), "the figures");
/** A fault on the next request of the operation. */
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });

/** Mira holds nine to-dos: seven done a few hours ago, one overdue, one waiting, one done three days ago. */
function miraTodos() {
  const [template] = world().todos.filter((t) => t.organizationId === demoIds.organization);
  const me = mira()?.id ?? null;
  if (!template) throw new Error("no seeded to-do");
  const now = Date.now();
  const todo = (status: typeof template.status, completedHoursAgo: number | null, dueHoursAgo: number | null) => ({
    ...template, id: crypto.randomUUID(), assigneeMembershipId: me, status,
    completedAt: completedHoursAgo === null ? null : new Date(now - completedHoursAgo * 3_600_000).toISOString(),
    dueAt: dueHoursAgo === null ? null : new Date(now - dueHoursAgo * 3_600_000).toISOString(),
  });
  world().todos.splice(0, Infinity, ...Array.from({ length: 6 }, () => todo("DONE", 2, null)), todo("DONE", 72, null), todo("TODO", null, 5), todo("WAITING", null, null));
}

beforeEach(async () => {
  miraTodos();
});

describe("team activity figures", () => {
  test("this week's figures per person, the overdue badge and the insights", async () => {
    render(<TeamActivityPanel />);
    expect(range("This week").className).toBe("is-active");
    await settled();
    expect(rig.callsOf("activityMetrics")).toEqual([["week"]]);
    expect(lines("Mira Lindqvist")).toEqual([
      "7/9 tasks done (78%) · 0 open · 1 waiting",
      "0/0 references · 0 mail handled · 0 replies, 0 new · 0 AI actions",
    ]);
    expect(within(person("Mira Lindqvist")).getByText("1 overdue").className).toContain("tone-bad");
    expect(within(person("Mira Lindqvist")).getByText("owner")).toBeTruthy();
    expect(lines("Priya Nair")[0]).toBe("0/0 tasks done (0%) · 0 open · 0 waiting");
    expect(within(person("Priya Nair")).queryByText(/overdue/)).toBeNull();

    const insight = screen.getByText("overdue work");
    expect(insight.className).toBe("chip chip-overdue");
    expect(screen.getByRole("heading", { name: "Team insights" })).toBeTruthy();
  });

  test("a new range reloads, and an answer for a range left behind is dropped", async () => {
    fault("activityMetrics", { kind: "delay", ms: 400 });
    render(<TeamActivityPanel />);
    fireEvent.click(range("Today"));
    await settled();
    expect(range("Today").className).toBe("is-active");
    expect(lines("Mira Lindqvist")[0]).toBe("6/9 tasks done (67%) · 0 open · 1 waiting");
    await answered(rig, "the slow answer");
    expect(lines("Mira Lindqvist")[0]).toBe("6/9 tasks done (67%) · 0 open · 1 waiting");
    expect(rig.callsOf("activityMetrics")).toEqual([["week"], ["day"]]);
  });

  test("a failed read keeps the last figures under its message; failed insights count as none", async () => {
    render(<TeamActivityPanel />);
    await settled();
    fault("activityMetrics", { kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Not for you" } });
    fireEvent.click(range("This month"));
    await until(() => !!screen.queryByText("Not for you"), "the failure");
    expect(screen.getByText("Not for you").className).toBe("auth-error");
    expect(lines("Mira Lindqvist")[0]).toBe("7/9 tasks done (78%) · 0 open · 1 waiting");

    fault("activityInsights", { kind: "status", status: 500, envelope: null });
    fireEvent.click(range("Today"));
    await until(() => !screen.queryByText("Not for you") && !screen.queryByText("Loading…"), "the next load");
    expect(screen.queryByRole("heading", { name: "Team insights" })).toBeNull();
    expect(lines("Mira Lindqvist")[0]).toBe("6/9 tasks done (67%) · 0 open · 1 waiting");
  });

  test("with work metrics off the period lists nobody", async () => {
    settings().workMetricsEnabled = false;
    render(<TeamActivityPanel />);
    await settled();
    expect(screen.getByText("Nothing recorded in this period.")).toBeTruthy();
  });
});
