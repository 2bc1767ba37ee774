import { describe, expect, it } from "vitest";
import { BlueprintKey, INDUSTRY_BLUEPRINTS, IndustryBlueprint } from "./blueprints";

describe("INDUSTRY_BLUEPRINTS", () => {
  it("holds one valid blueprint per key, in key order, each under its own key", () => {
    expect(Object.keys(INDUSTRY_BLUEPRINTS)).toEqual(BlueprintKey.options);
    for (const [key, blueprint] of Object.entries(INDUSTRY_BLUEPRINTS)) {
      expect(IndustryBlueprint.parse(blueprint)).toEqual(blueprint);
      expect(blueprint.key).toBe(key);
    }
  });

  it("gives an icon to the reference entries only", () => {
    const entries = Object.values(INDUSTRY_BLUEPRINTS).flatMap((blueprint) => blueprint.terminology);
    expect(entries.filter((entry) => entry.icon).map((entry) => entry.entityKey)).toEqual(Array(4).fill("reference"));
    expect(entries.filter((entry) => entry.entityKey === "reference").every((entry) => entry.icon)).toBe(true);
  });

  it("lets the custom blueprint switch nothing on and name nothing, yet bring vocabularies", () => {
    const { custom } = INDUSTRY_BLUEPRINTS;
    expect([custom.modules, custom.terminology, custom.companyCategories, custom.aiContext]).toEqual([[], [], [], ""]);
    expect(custom.locationTypes.length).toBeGreaterThan(0);
    expect(custom.documentCategories.length).toBeGreaterThan(0);
    expect(custom.suggestedTags.length).toBeGreaterThan(0);
  });

  it("cannot be changed at run time", () => {
    expect(() => {
      (INDUSTRY_BLUEPRINTS.construction.modules as string[]).push("portal");
    }).toThrow(TypeError);
  });
});
