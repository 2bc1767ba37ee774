import { describe, expect, test } from "vitest";
import { presetOf, thresholdText } from "./autonomy.js";

describe("the autonomy preset read from the thresholds", () => {
  test.each([
    [0.85, 0.95, "conservative"],
    ["0.850", "0.950", "conservative"],
    [0.7, "0.900", "recommended"],
    ["0.70", 0.9, "recommended"],
    [0.7, 0.95, "custom"],
    [0.85, 0.9, "custom"],
    [0.6, 0.9, "custom"],
    [0.7000001, 0.9, "custom"],
    [undefined, undefined, "custom"],
    ["high", 0.9, "custom"],
  ])("%j and %j: %s", (todo, reference, preset) => {
    const policy = { todoProposeThreshold: todo, referenceAutoLinkThreshold: reference } as Parameters<typeof presetOf>[0];
    expect(presetOf(policy)).toBe(preset);
  });

  test("no policy reads as Recommended", () => {
    expect(presetOf(null)).toBe("recommended");
  });
});

describe("a threshold as a chooser shows it", () => {
  test.each([
    [0.7, 0.6, "0.700"],
    ["0.950", 0.9, "0.950"],
    ["0.85", 0.9, "0.850"],
    [undefined, 0.6, "0.600"],
    [null, 0.9, "0.900"],
  ])("%j shows as %s", (threshold, fallback, text) => {
    expect(thresholdText(threshold, fallback)).toBe(text);
  });
});
