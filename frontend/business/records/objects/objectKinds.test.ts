import { describe, expect, test } from "vitest";
import { fieldKindLabel, keyFromLabel, newObjectType } from "./objectKinds.js";

test.each([
  ["Service Contracts", "service_contracts"],
  ["Reg. No.", "reg_no"],
  ["  Vehicle  ", "vehicle"],
  ["Café Orders", "caf_orders"],
  ["__Road -- Legs__", "road_legs"],
  // Every name with a letter or a digit gets a key the service takes.
  ["2025 budget", "k_2025_budget"],
  ["A", "k_a"],
  ["日本", "k_65e5_672c"],
  ["Łódź", "k_d"],
  [`Long ${"x".repeat(60)}`, `long_${"x".repeat(43)}`],
  ["€ / %", ""],
  ["!!!", ""],
])("keyFromLabel(%o) is %o", (label, key) => {
  expect(keyFromLabel(label)).toBe(key);
});

describe("a new record type", () => {
  test("a blank plural takes the singular with an s and the key from the singular", () => {
    expect(newObjectType({ singular: " Vehicle ", plural: " ", prefix: " veh " })).toEqual({
      key: "vehicle",
      nameSingular: "Vehicle",
      namePlural: "Vehicles",
      codePrefix: "VEH",
      statuses: [
        { key: "ACTIVE", label: "Active", colour: "green" },
        { key: "CLOSED", label: "Closed", colour: "grey", terminal: true },
      ],
    });
  });

  test("the key follows the plural; a blank prefix is null", () => {
    expect(newObjectType({ singular: "Service contract", plural: "Service Contracts", prefix: "" })).toMatchObject({ key: "service_contracts", codePrefix: null });
  });
});

test.each([
  ["PERCENT", "Percentage"],
  ["BOOLEAN", "Yes / no"],
  ["FORMULA", "FORMULA"],
])("the %s kind reads %o", (kind, label) => {
  expect(fieldKindLabel(kind)).toBe(label);
});
