import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { PositionsPage } from "./PositionsPage.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const tile = (label: string) => screen.getByText(label, { selector: ".set-tile-label" }).closest(".set-tile")?.textContent;
const positionLine = (name: string) => screen.getByText(name, { selector: ".set-row-text strong" }).closest(".set-row-line") as HTMLElement;
const chart = () =>
  [...document.querySelectorAll(".org-tree-row")].map((row) => `${(row as HTMLElement).style.paddingLeft} ${row.querySelector(".org-tree-name > span")?.textContent}`);

async function shown() {
  render(<PositionsPage />);
  await until(() => document.querySelector(".set-tiles") !== null, "the positions");
}

describe("positions", () => {
  test("each shows who holds it; an archived one is listed with Restore but not counted", async () => {
    const accountant = books().positions.find((p) => p.name === "Accountant");
    if (accountant) accountant.archived = true;
    await shown();
    expect(positionLine("Managing director").textContent).toBe("Managing director1 personArchive");
    expect(positionLine("Freight coordinator").textContent).toBe("Freight coordinatorBooks and follows shipments2 peopleArchive");
    expect(positionLine("Accountant").textContent).toBe("Accountant1 personarchivedRestore");
    expect(tile("Positions")).toBe("2Positionsjobs defined");
    fireEvent.click(within(positionLine("Accountant")).getByRole("button", { name: "Restore" }));
    await until(() => tile("Positions") === "3Positionsjobs defined", "the restored position");
    expect(rig.callsOf("archivePosition")).toEqual([[accountant?.id, false]]);
  });

  test.each([
    { name: "a name is sent trimmed", text: "  Customs broker ", sent: [[{ name: "Customs broker" }]] },
    { name: "a cancelled prompt adds nothing", text: null, sent: [] },
    { name: "a blank name adds nothing", text: "  ", sent: [] },
  ])("New position: $name", async ({ text, sent }) => {
    await shown();
    const prompt = vi.fn((_question?: string) => text);
    window.prompt = prompt;
    fireEvent.click(screen.getByRole("button", { name: "New position" }));
    expect(prompt).toHaveBeenCalledWith("New position", undefined);
    await answered(rig, "the page to settle");
    expect(rig.callsOf("savePosition")).toEqual(sent);
  });
});

describe("who reports to whom", () => {
  test("the chart runs depth first from the top, with titles and units", async () => {
    await shown();
    expect(chart()).toEqual(["8px Mira Lindqvist", "30px Tomas Hale", "52px Priya Nair", "52px Elena Rossi", "30px Jonas Berg"]);
    const priya = screen.getByText("Priya Nair").closest("li") as HTMLElement;
    expect(priya.querySelector(".org-tree-meta")?.textContent).toBe("Sea freight desk · also in 1");
    expect(tile("No line manager")).toBe("1No line managertop of the chart");
  });

  test("when the top person leaves, the people below them stay on the chart and are counted at the top", async () => {
    const mira = books().employments[0];
    if (mira) mira.status = "ENDED";
    await shown();
    expect(chart()).toEqual(["8px Tomas Hale", "30px Priya Nair", "30px Elena Rossi", "8px Jonas Berg"]);
    expect(tile("No line manager")).toBe("2No line managertop of the chart");
    expect(tile("People employed")).toBe("4People employedactive employments");
  });
});

test("employments sent without a status or line manager are counted and charted as current, all at the top", async () => {
  const sent = await apiClient.structurePeople();
  vi.spyOn(apiClient, "structurePeople").mockResolvedValue(sent.map(({ status: _status, managerEmploymentId: _manager, managerName: _name, ...kept }) => kept));
  await shown();
  expect(tile("People employed")).toBe(`${sent.length}People employedactive employments`);
  expect(chart()).toEqual(sent.map((person) => `8px ${person.name}`));
});

test("a failed load says so instead of an empty chart, and Try again reads again", async () => {
  rig.harness.standin.controls.addFault({ op: "structurePeople", kind: "drop", times: 1 });
  render(<PositionsPage />);
  await until(() => screen.queryByRole("alert") !== null, "the failure");
  expect(screen.queryByText("Nobody is employed here yet.")).toBeNull();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await until(() => chart().length === 5, "the chart");
  expect(screen.queryByRole("alert")).toBeNull();
});
