import { describe, expect, test } from "vitest";
import type { TerminologyKey } from "../../core/contract/index.js";
import { blueprintNotice } from "./blueprintNotice.js";
import { profileView } from "./profileAnswer.js";
import { terminologyDiff, type TypedNames } from "./terminologyDiff.js";

describe("the terminology diff", () => {
  const existing = [{ entityKey: "reference" as const }, { entityKey: "customer" as const }];
  const rows = (...entries: [TerminologyKey, string, string][]) =>
    new Map<TerminologyKey, TypedNames>(entries.map(([key, singular, plural]) => [key, { singular, plural }]));

  test.each([
    ["both names, trimmed, make an entry", rows(["supplier", "  Carrier ", "Carriers  "]), { entries: [{ entityKey: "supplier", singular: "Carrier", plural: "Carriers" }], remove: [] }],
    ["a row emptied that had an entry removes it", rows(["reference", " ", ""]), { entries: [], remove: ["reference"] }],
    ["a row emptied that had no entry sends nothing", rows(["location", "", ""]), null],
    ["a half-filled row is neither saved nor removed", rows(["customer", "Client", " "]), null],
    ["nothing edited sends nothing", rows(), null],
    [
      "rows of each kind together",
      rows(["customer", "", ""], ["supplier", "Carrier", "Carriers"], ["payable", "Bill", ""]),
      { entries: [{ entityKey: "supplier", singular: "Carrier", plural: "Carriers" }], remove: ["customer"] },
    ],
  ])("%s", (_what, edited, change) => {
    expect(terminologyDiff(edited, existing)).toEqual(change);
  });
});

describe("the blueprint notice", () => {
  test.each([
    ["nothing enabled, no conflict", [], [], "Blueprint applied."],
    ["modules enabled", ["crm", "finance"], [], "Blueprint applied. Modules enabled: crm, finance."],
    [
      "names kept",
      [],
      ["reference", "supplier"],
      "Blueprint applied. Kept your existing names for: reference, supplier — change them above if you want the blueprint's.",
    ],
    [
      "both",
      ["projects"],
      ["reference"],
      "Blueprint applied. Modules enabled: projects. Kept your existing names for: reference — change them above if you want the blueprint's.",
    ],
  ])("%s", (_what, modulesEnabled, terminologyConflicts, notice) => {
    expect(blueprintNotice({ modulesEnabled, terminologyConflicts })).toBe(notice);
  });
});

describe("the profile read in either shape", () => {
  const terminology = [{ entityKey: "customer" as const, singular: "Client", plural: "Clients" }];
  const blueprints = [{ key: "custom" as const, label: "Custom business", description: "Start generic" }];
  const fields = { description: "We build bridges", industry: null, blueprintKey: "construction" as const };

  test.each([
    ["nested, as sent", { profile: fields, terminology, blueprints }, fields, 1],
    ["nested without a profile yet", { profile: null, terminology, blueprints }, null, 1],
    ["flat, its fields taken as the profile", { ...fields, terminology }, fields, 5],
    ["flat with only a description, the rest as none", { description: "We build bridges", terminology }, { description: "We build bridges", industry: null, blueprintKey: null }, 5],
    ["flat without any of the fields", { terminology }, null, 5],
  ])("%s", (_case, answer, profile, offered) => {
    const view = profileView(answer);
    expect(view.profile).toEqual(profile);
    expect(view.terminology).toEqual(terminology);
    expect(view.blueprints).toHaveLength(offered);
  });
});
