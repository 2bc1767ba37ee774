import { describe, expect, test } from "vitest";
import { buildContact } from "../../core/contract/fixtures/index.js";
import { blankContactDraft, contactDraftOf, contactProblem, contactRequest, lookupText, pickPerson, type ContactDraft, type SeenPerson } from "./contactDraft.js";

const draft = (changes: Partial<ContactDraft>): ContactDraft => ({ ...blankContactDraft, ...changes });
const anna: SeenPerson = { name: "Anna Berg", address: "anna@nordvik.example", company: "Nordvik Timber AB", messages: 4 };

describe("what a field looks up", () => {
  test.each([
    ["name", { displayName: "An" }, "An"],
    ["emails", { emails: "an" }, "an"],
    ["emails", { emails: "ops@a.example, an" }, "an"],
    ["emails", { emails: "ops@a.example;an" }, "an"],
    ["emails", { emails: "ops@a.example an" }, "an"],
    ["emails", { emails: "ops@a.example," }, ""],
    ["emails", { emails: "ops@a.example " }, ""],
  ] as const)("%s field holding %o looks up %j", (field, changes, text) => expect(lookupText(field, draft(changes))).toBe(text));
});

describe("picking a person", () => {
  test.each([
    [
      "from the address field, two complete addresses and a partial third",
      "emails",
      { displayName: "", emails: "ops@a.example, desk@b.example, an" },
      { displayName: "Anna Berg", emails: "ops@a.example, desk@b.example, anna@nordvik.example", company: "Nordvik Timber AB" },
    ],
    [
      "from the address field keeps a typed name and company",
      "emails",
      { displayName: "A. Berg", company: "Sawmill", emails: "an" },
      { displayName: "A. Berg", emails: "anna@nordvik.example", company: "Sawmill" },
    ],
    [
      "from the address field, the address once when it was typed already",
      "emails",
      { emails: "anna@nordvik.example, anna@" },
      { displayName: "Anna Berg", emails: "anna@nordvik.example" },
    ],
    [
      "from the name field keeps every typed address and takes the name",
      "name",
      { displayName: "An", emails: "ops@a.example, desk@b.example" },
      { displayName: "Anna Berg", emails: "ops@a.example, desk@b.example, anna@nordvik.example" },
    ],
    ["from the name field with no address", "name", { displayName: "an" }, { displayName: "Anna Berg", emails: "anna@nordvik.example" }],
  ] as const)("%s", (_case, from, before, after) => {
    expect(pickPerson(draft(before), anna, from)).toMatchObject(after);
  });

  test("a person seen without a name or company leaves those fields as they were", () => {
    expect(pickPerson(draft({ displayName: "ops" }), { name: null, address: "ops@x.example", company: null, messages: 1 }, "name")).toMatchObject({ displayName: "ops", company: "" });
  });
});

describe("the contact as sent", () => {
  test("addresses cut at semicolons, commas and spaces go in the order typed; blank texts go as null", () => {
    expect(contactRequest(draft({ displayName: " Anna ", phone: "  ", emails: "a@x.example; b@x.example  c@x.example,,d@x.example" }))).toEqual({
      displayName: "Anna",
      company: null,
      roleTitle: null,
      phone: null,
      notes: null,
      hierarchyNodeId: null,
      emails: ["a@x.example", "b@x.example", "c@x.example", "d@x.example"],
      shareWithCompany: true,
    });
  });

  test.each([
    ["COMPANY", true],
    ["PENDING_APPROVAL", true],
    ["PRIVATE", false],
  ] as const)("a %s contact opens with sharing %s", (visibility, shared) => {
    const opened = contactDraftOf(buildContact({ visibility, company: null, emails: [{ address: "a@x.example" }, { address: "b@x.example" }] }));
    expect(opened).toMatchObject({ shareWithCompany: shared, company: "", emails: "a@x.example, b@x.example" });
  });
});

test.each([
  ["ops@a.example, desk@b.example", null],
  ["", null],
  ["ops@a.example not-an-address", "Email addresses: \u201cnot-an-address\u201d is not an e-mail address"],
  ["mira-at-example; ann@", "Email addresses: \u201cmira-at-example\u201d, \u201cann@\u201d are not e-mail addresses"],
])("addresses %j: %j", (emails, problem) => expect(contactProblem(draft({ displayName: "Ann", emails }))).toBe(problem));
