import { describe, expect, test } from "vitest";
import { buildBusinessNavigation } from "../../core/contract/fixtures/index.js";
import { businessPageFor, businessPageOf } from "./businessPageFor.js";
import { shownTab } from "./BusinessSection.js";

describe("the route rule", () => {
  test.each([
    ["the overview's key", "business.overview", "organization", "Organisation", { kind: "overview" }],
    ["the overview as a module", "anything", "business.overview", "Business", { kind: "overview" }],
    ["a key with a page of its own wins over its module", "organization.structure", "organization", "Positions", { kind: "entry", key: "organization.structure" }],
    ["an entry of a module with a page", "people.directory", "people", "People", { kind: "module", key: "people" }],
    ["a module without a page", "accounting.ledger", "accounting", "Accounting", { kind: "placeholder", moduleKey: "accounting", label: "Accounting" }],
    ["a module nobody knows", "x.y", "telepathy", "Telepathy", { kind: "placeholder", moduleKey: "telepathy", label: "Telepathy" }],
  ])("%s", (_what, key, moduleKey, label, page) => {
    expect(businessPageFor(key, moduleKey, label)).toEqual(page);
  });

  const navigation = buildBusinessNavigation({
    sections: [
      { category: "ORGANIZATION", label: "Organisation", entries: [{ key: "people.directory", moduleKey: "people", label: "People", status: "READY" }] },
      { category: "FINANCE", label: "Finance", entries: [{ key: "people.directory", moduleKey: "finance", label: "Later twin", status: "READY" }] },
    ],
  });

  test.each([
    ["the first entry with the key names the module", "people.directory", { kind: "module", key: "people" }],
    ["a key without an entry is its own module, labelled Business", "crm.customers", { kind: "placeholder", moduleKey: "crm.customers", label: "Business" }],
    ["a key without an entry that has a page of its own", "organization.departments", { kind: "entry", key: "organization.departments" }],
    ["the overview although no entry has its key", "business.overview", { kind: "overview" }],
  ])("%s", (_what, view, page) => {
    expect(businessPageOf(navigation, view)).toEqual(page);
  });
});

test.each([
  ["its own tab", "roles", "roles"],
  ["the first tab for a key the page does not have", "nowhere", "employees"],
])("a selected key shows %s", (_what, selected, shown) => {
  const tabs = [{ key: "employees" }, { key: "roles" }];
  expect(shownTab(tabs, selected)?.key).toBe(shown);
});
