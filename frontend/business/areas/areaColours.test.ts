import { expect, test } from "vitest";
import { areaColours, swatchOf } from "./areaColours.js";

test.each([
  ["a name", "violet", "violet"],
  ["a colour code, any case", "#D0463B", "red"],
  ["nothing", null, "grey"],
  ["a text no swatch has", "magenta", "grey"],
])("%s stands for its swatch", (_what, stored, name) => {
  expect(swatchOf(stored).name).toBe(name);
});

test("the seven swatches in the order offered", () => {
  expect(areaColours.map((swatch) => swatch.name)).toEqual(["blue", "green", "violet", "amber", "slate", "grey", "red"]);
});
