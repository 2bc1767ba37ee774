import { describe, expect, test } from "vitest";
import { buildDirectoryCompany, buildDirectoryLocation } from "../../core/contract/fixtures/index.js";
import { blankLocationDraft, COORDINATES_MESSAGE, locationRequest, ownerLabel } from "./locationDraft.js";

describe("the location as sent", () => {
  const sent = (changes: Partial<typeof blankLocationDraft>) => locationRequest({ ...blankLocationDraft, name: "Depot", ...changes });

  test.each([
    ["blank coordinates go as null", { latitude: "", longitude: " " }, { latitude: null, longitude: null }],
    ["white space around a number is ignored", { latitude: " 41.3874 ", longitude: "2.1686" }, { latitude: 41.3874, longitude: 2.1686 }],
    ["a latitude of 95 is accepted", { latitude: "95", longitude: "-0.5" }, { latitude: 95, longitude: -0.5 }],
    ["an emptied type is stored as Other", { kind: "  " }, { kind: "Other" }],
    ["the organisation's own has no company", { companyId: "" }, { companyId: null }],
    ["blank texts go as null", { city: " ", addressLine1: "", country: " SE " }, { city: null, addressLine1: null, country: "SE" }],
  ])("%s", (_case, changes, expected) => expect(sent(changes)).toMatchObject({ ok: true, request: expected }));

  test.each(["41,3874", "41.3.8", "north", "1e3", "0x10"])("%s is refused as a coordinate", (latitude) => expect(sent({ latitude })).toEqual({ ok: false, error: COORDINATES_MESSAGE }));
});

test.each([
  ["a location without a company", null, "Our own"],
  ["a location of a listed company", "listed", "Portside Terminals"],
  ["a location of a company the list did not return", "unlisted", "—"],
] as const)("%s belongs to %s", (_case, owner, label) => {
  const company = buildDirectoryCompany({ name: "Portside Terminals" });
  const companyId = owner === "listed" ? company.id : owner === "unlisted" ? crypto.randomUUID() : null;
  expect(ownerLabel(buildDirectoryLocation({ companyId }), [company])).toBe(label);
});
