import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { OrganizationPage } from "./OrganizationPage.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const [AB, BV] = [0, 1];
const entity = (index: number) => {
  const found = books().entities[index];
  if (!found) throw new Error(`no legal entity ${index}`);
  return found;
};
const lines = () => [...document.querySelectorAll(".set-panel .set-row-line")].map((line) => line.textContent);
const tile = (label: string) => screen.getByText(label, { selector: ".set-tile-label" }).closest(".set-tile")?.textContent;
const answer = (text: string | null) => {
  const prompt = vi.fn((_question?: string, _current?: string) => text);
  window.prompt = prompt;
  return prompt;
};

async function shown() {
  render(<OrganizationPage />);
  await until(() => document.querySelector(".set-tiles") !== null, "the organization");
}

describe("legal entities", () => {
  // The seed's two trading companies; the holding company it also carries belongs to other pages' tests.
  beforeEach(() => void books().entities.splice(2));

  test("several are listed with the default marked; Make default moves the mark", async () => {
    Object.assign(entity(BV), { country: null, taxId: null });
    await shown();
    expect(lines()).toEqual(["Lindqvist & Hale Freight ABSE · SE556677889901 · EURDefault", "Lindqvist & Hale Freight B.V.EURMake default"]);
    fireEvent.click(screen.getByRole("button", { name: "Make default" }));
    await until(() => lines()[1]?.endsWith("Default") === true, "the new default");
    expect(rig.callsOf("saveLegalEntity")).toEqual([[{ id: entity(BV).id, name: "Lindqvist & Hale Freight B.V.", isDefault: true }]]);
    expect(lines()[0]).toBe("Lindqvist & Hale Freight ABSE · SE556677889901 · EURMake default");
  });

  test("an archived entity is flagged and cannot become the default", async () => {
    Object.assign(entity(BV), { archived: true });
    Object.assign(entity(AB), { archived: true, country: null, taxId: null, currency: null });
    await shown();
    expect(lines()).toEqual(["Lindqvist & Hale Freight ABNo registration detailsDefaultarchived", "Lindqvist & Hale Freight B.V.NL · NL859123456B01 · EURarchived"]);
  });

  test("entities in the registers' narrower shape, without default or archived marks, list with the first as the default", async () => {
    for (const index of [AB, BV]) {
      const bare: Partial<ReturnType<typeof entity>> = entity(index);
      delete bare.isDefault;
      delete bare.archived;
    }
    const warn = vi.spyOn(console, "warn");
    await shown();
    expect(lines()).toEqual(["Lindqvist & Hale Freight ABSE · SE556677889901 · EURMake default", "Lindqvist & Hale Freight B.V.NL · NL859123456B01 · EURMake default"]);
    expect(warn).not.toHaveBeenCalled();
    warn.mockRestore();
  });

  test.each([
    { name: "a new number is sent trimmed", text: " SE1 ", sent: [[{ name: "Lindqvist & Hale Freight AB", taxId: "SE1" }]] },
    { name: "an answer of spaces clears the number", text: "   ", sent: [[{ name: "Lindqvist & Hale Freight AB", taxId: null }]] },
    { name: "a cancelled prompt sends nothing", text: null, sent: [] },
  ])("one trading company shows alone; Edit: $name", async ({ text, sent }) => {
    Object.assign(entity(BV), { archived: true });
    await shown();
    expect(lines()).toEqual(["Lindqvist & Hale Freight ABSE · SE556677889901 · EUREdit"]);
    const prompt = answer(text);
    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    expect(prompt).toHaveBeenCalledWith("Tax or registration number", "SE556677889901");
    await answered(rig, "the save and reload");
    expect(rig.callsOf("saveLegalEntity")).toEqual(sent.map(([body]) => [{ id: entity(AB).id, ...body }]));
  });

  test("Add another sends the trimmed name and the list shows it", async () => {
    await shown();
    const prompt = answer("  Lindqvist & Hale Oy ");
    fireEvent.click(screen.getByRole("button", { name: "Add another" }));
    expect(prompt).toHaveBeenCalledWith("Name of the legal entity", undefined);
    await until(() => lines().length === 3, "the new entity");
    expect(rig.callsOf("saveLegalEntity")).toEqual([[{ name: "Lindqvist & Hale Oy" }]]);
  });
});

test("the tiles count the structure, and say when no positions are defined", async () => {
  books().positions.forEach((position) => (position.archived = true));
  await shown();
  expect([tile("Departments"), tile("People employed"), tile("Positions")]).toEqual([
    "4Departmentsincluding teams",
    "5People employedemployment records",
    "0Positionsnone defined yet",
  ]);
});

test("a failed load says so instead of loading for ever, and Try again reads again", async () => {
  rig.harness.standin.controls.addFault({ op: "structureOrganization", kind: "html502", times: 1 });
  render(<OrganizationPage />);
  await until(() => screen.queryByRole("alert") !== null, "the failure");
  expect(document.querySelector(".view-skeleton")).toBeNull();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await until(() => document.querySelector(".set-tiles") !== null, "the organization");
  expect(screen.queryByRole("alert")).toBeNull();
});
