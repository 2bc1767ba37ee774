import { describe, expect, test } from "vitest";
import { extractionLabel, storageFigures } from "./storageFigures.js";

const usage = (used: number, limit: number) => ({ used, limit, files: 3, overQuota: used > limit });
const overview = { files: 400, mail: 50, bodies: 20, limitBytes: 1000 };

describe("the storage figures", () => {
  test.each([
    ["half the limit", usage(500, 1000), undefined, 500, 1000, 50, "neutral"],
    ["just under three quarters", usage(744, 1000), undefined, 744, 1000, 74, "neutral"],
    ["three quarters", usage(750, 1000), undefined, 750, 1000, 75, "warn"],
    ["nine tenths", usage(900, 1000), undefined, 900, 1000, 90, "bad"],
    ["above the limit", usage(2500, 1000), undefined, 2500, 1000, 100, "bad"],
    ["a limit of 0", usage(500, 0), undefined, 500, 0, 0, "neutral"],
    ["nothing known", undefined, undefined, 0, 0, 0, "neutral"],
    ["the usage over the overview", usage(100, 200), overview, 100, 200, 50, "neutral"],
    ["the overview without the usage", undefined, overview, 400, 1000, 40, "neutral"],
  ] as const)("%s", (_name, files, storage, used, limit, percent, tone) => {
    expect(storageFigures(files, storage)).toEqual({ used, limit, percent, tone });
  });
});

test.each([
  ["OCR_REQUIRED", "OCR required"],
  ["done", "Done"],
  ["text.extracted_partly", "Text extracted partly"],
  ["", ""],
])("the extraction state %j reads %j", (state, label) => {
  expect(extractionLabel(state)).toBe(label);
});
