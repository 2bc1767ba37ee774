import { describe, expect, test } from "vitest";
import { buildDocumentPreset, buildTemplateField } from "../../core/contract/fixtures/index.js";
import { britishToday, choosePreset, generatedFileName, generatedStatus, groupsOf, knownValues, missingFields, startingValues } from "./generatorForm.js";

const now = new Date("2027-03-05T23:30:00Z");
const text = (key: string, extra: Parameters<typeof buildTemplateField>[0] = {}) => buildTemplateField({ key, label: key, source: undefined, required: false, ...extra });

describe("knownValues", () => {
  test("the date is today in UTC, day first; the names come from the signed-in state", () => {
    expect(britishToday(new Date("2027-12-31T23:59:59-05:00"))).toBe("01/01/2028");
    expect(knownValues({ displayName: "Ana Costa", workspaceName: "Harbour Ltd" }, now)).toEqual({ date: "05/03/2027", employee_name: "Ana Costa", company_name: "Harbour Ltd" });
    expect(knownValues(null, now)).toEqual({ date: "05/03/2027" });
  });
});

describe("startingValues", () => {
  const fields = [
    text("ref", { defaultValue: "R-0", source: "reference" }),
    text("who", { defaultValue: "someone", source: "employee_name" }),
    text("day", { source: "date" }),
    text("title", { defaultValue: "Manager", source: "employee_title" }),
    text("plain", { defaultValue: "as printed" }),
    text("company", { source: "company_name" }),
  ];

  test.each([
    ["a starting value alone is not marked", "plain", "as printed", false],
    ["a known value beats the starting value", "who", "Ana", true],
    ["a source the client does not know keeps the starting value", "title", "Manager", false],
    ["the server's value beats both", "ref", "R-17", true],
    ["the server's value beats a known one", "day", "31/12/2026", true],
    ["an empty known value fills nothing", "company", undefined, false],
    ["the server may fill a key no field has", "extra", "x", true],
  ])("%s", (_, key, value, marked) => {
    const start = startingValues(fields, knownValues({ displayName: "Ana", workspaceName: "" }, now), { ref: "R-17", day: "31/12/2026", extra: "x" });
    expect(start.values[key]).toBe(value);
    expect(start.prefilled.has(key)).toBe(marked);
  });
});

describe("generatedFileName", () => {
  const fields = [text("g", { presetGroup: "Provider" }), text("logo", { kind: "IMAGE" }), text("first"), text("second")];

  test.each([
    ["the first detail with a value", { g: "Group value", first: "  ", second: " A-17 " }, "Voucher", "Voucher - A-17.pdf"],
    ["today when every detail is blank", { g: "Group value" }, "Voucher", "Voucher - 05-03-2027.pdf"],
    ["characters no file name may hold", { first: 'a\\b/c:d*e?f"g<h>i|j' }, "Q3: plan", "Q3- plan - a-b-c-d-e-f-g-h-i-j.pdf"],
    ["a template not loaded yet", {}, null, "Document - 05-03-2027.pdf"],
    // A name made from a long detail is cut to the longest the service stores, its extension kept.
    ["a detail longer than any file name", { first: "x".repeat(400) }, "Voucher", `Voucher - ${"x".repeat(241)}.pdf`],
    ["a cut that would split a character", { first: `${"x".repeat(240)}😀😀` }, "Voucher", `Voucher - ${"x".repeat(240)}.pdf`],
  ])("%s", (_, values, name, expected) => {
    expect(generatedFileName(name, fields, values, now)).toBe(expected);
  });
});

describe("missingFields", () => {
  test("required fields blank after trimming; a logo box counts once its image is set", () => {
    const fields = [text("a", { required: true }), text("b", { required: true }), text("c"), text("logo", { kind: "IMAGE", required: true }), text("logo2", { kind: "IMAGE", required: true })];
    const missing = missingFields(fields, { a: "  ", b: "ok" }, new Map([["logo", new Uint8Array([1])]]));
    expect(missing.map((f) => f.key)).toEqual(["a", "logo2"]);
  });
});

describe("choosePreset", () => {
  const [provider] = groupsOf([text("name", { presetGroup: "Provider" }), text("other"), text("phone", { presetGroup: "Provider" }), text("logo", { kind: "IMAGE", presetGroup: "Provider" })]);
  const group = provider ?? { name: "", fields: [] };

  test("a set fills the keys it has an entry for, empty ones too, and names the logo to fetch", () => {
    const set = buildDocumentPreset({ valuesJson: { name: "", stray: "x" }, imageFileId: "img-1" });
    const choice = choosePreset(group, set, { name: "typed", phone: "555", other: "kept" }, new Map());
    expect(choice.values).toEqual({ name: "", phone: "555", other: "kept" });
    expect(choice.filled).toEqual(["name"]);
    expect(choice.logo).toEqual({ key: "logo", fileId: "img-1" });
  });

  test("the empty choice clears the group's values and logo and nothing else", () => {
    const choice = choosePreset(group, null, { name: "a", phone: "b", other: "kept" }, new Map([["logo", new Uint8Array([1])]]));
    expect(choice.values).toEqual({ other: "kept" });
    expect(choice.images.size).toBe(0);
  });
});

describe("generatedStatus", () => {
  test.each([
    [{ shared: true, payment: true, filed: true }, "Saved, filed and shared to the client portal"],
    [{ shared: false, payment: true, filed: true }, "Saved and attached to the payment"],
    [{ shared: false, payment: false, filed: true }, "Saved and filed on the reference"],
    [{ shared: false, payment: false, filed: false }, "Saved to your documents"],
  ])("%o", (outcome, status) => {
    expect(generatedStatus(outcome)).toBe(status);
  });
});
