import { describe, expect, test } from "vitest";
import { z } from "zod";
import { RequestAllowanceRequest } from "./aiFigures";
import { SaveDirectoryLocationRequest } from "./directory";
import { fieldProblem, inputLimits, typedNumber } from "./limits";
import { MailServerSettings } from "./mailRecords";
import { SaveAreaRequest } from "./management";
import { AddPortalDomainRequest, UpdatePortalRequest } from "./portal";
import { refusalText } from "./refusals";
import { CountryCode, PaymentCurrency, text } from "./values";

describe("the input attributes a field's schema states", () => {
  test.each([
    ["text with both limits, through nullish", text({ min: 1, max: 80 }).nullish(), { minLength: 1, maxLength: 80 }],
    ["text of an exact length", PaymentCurrency, { minLength: 3, maxLength: 3 }],
    ["zod's own lengths, after a trim", z.string().trim().min(1).max(120), { minLength: 1, maxLength: 120 }],
    ["a pattern and a length", SaveAreaRequest.shape.code, { maxLength: 8, pattern: "^[A-Z0-9]{1,8}$" }],
    ["no pattern where the value is changed before it is matched", AddPortalDomainRequest.shape.hostname, {}],
    ["no length for a country code, which a name typed in full would be cut to", CountryCode.nullish(), {}],
    ["bounds of a decimal", SaveDirectoryLocationRequest.shape.latitude, { min: -90, max: 90 }],
    ["a whole number's step", MailServerSettings.shape.imapPort, { min: 1, max: 65535, step: 1 }],
    ["exclusive bounds of a whole number", z.int().gt(0).lt(10), { min: 1, max: 9, step: 1 }],
    ["a multiple", z.number().multipleOf(0.5), { step: 0.5 }],
    ["nothing for a free text", z.string(), {}],
  ])("%s", (_case, schema, attributes) => expect(inputLimits(schema)).toEqual(attributes));
});

describe("a field checked in its form, named as the user knows it", () => {
  test.each([
    ["Name", "x".repeat(81), "Name: at most 80 characters", text({ min: 1, max: 80 })],
    ["Name", "", "Name: required", text({ min: 1, max: 80 })],
    ["Name", "Ann", null, text({ min: 1, max: 80 })],
    ["Country", "Germany", "Country: use the two-letter country code, such as SE", CountryCode],
    ["Country", "12", "Country: use the two-letter country code, such as SE", CountryCode],
    ["Country", "se", null, CountryCode],
    ["Latitude", 95, "Latitude: at most 90", SaveDirectoryLocationRequest.shape.latitude],
    ["Credits", 2.5, "Credits: use a whole number", RequestAllowanceRequest.shape.credits],
    ["Port", Number.NaN, "Port: required", MailServerSettings.shape.imapPort],
    ["Colour", "blue", "Colour: use a colour such as #1F6FEB", UpdatePortalRequest.shape.branding.unwrap().shape.primaryColor],
    ["Role", "GUEST", "Role: choose one of OWNER, ADMIN", z.enum(["OWNER", "ADMIN"])],
    ["E-mail", "ann.example.com", "E-mail: use an e-mail address such as name@example.com", z.email()],
  ])("%s %j: %s", (label, value, problem, schema) => expect(fieldProblem(label, schema, value)).toBe(problem));
});

describe("a refusal's message", () => {
  const body = z.object({ name: text({ min: 1, max: 80 }), lines: z.array(z.object({ unitPriceMinor: z.int().min(0) })), imapPort: z.int() });
  const issues = (value: unknown) => body.safeParse(value, { reportInput: true }).error?.issues ?? [];

  test("names each wrong field once, by its first fault, with nested fields by their own name", () => {
    expect(refusalText(issues({ name: "", lines: [{ unitPriceMinor: -1 }] }))).toBe("Name: required; Unit price: at least 0; IMAP port: required");
  });

  test("keeps to three fields", () => {
    const many = z.object({ a: z.string(), b: z.string(), c: z.string(), d: z.string() });
    expect(refusalText(many.safeParse({}).error?.issues ?? []).split("; ")).toHaveLength(3);
  });

  test("says the closest form of a union", () => {
    const either = z.union([z.object({ locale: z.string().min(2) }), z.object({ timeZone: z.string(), offset: z.int() })]);
    expect(refusalText(either.safeParse({ locale: "x" }, { reportInput: true }).error?.issues ?? [])).toBe("Locale: at least 2 characters");
  });
});

describe("a number typed as text, checked by its field's schema", () => {
  const minutes = z.int().min(0).max(1440);
  test.each([
    ["30", 30, null],
    [" 7 ", 7, null],
    ["1,5", 1.5, "Minutes: use a whole number"],
    ["1.5", 1.5, "Minutes: use a whole number"],
    ["", Number.NaN, "Minutes: required"],
    ["abc", "abc", "Minutes: use a number"],
    ["1e3", "1e3", "Minutes: use a number"],
    ["-5", -5, "Minutes: at least 0"],
  ])("%j reads as %j: %j", (typed, value, problem) => {
    expect(typedNumber(typed)).toEqual(value);
    expect(fieldProblem("Minutes", minutes, typedNumber(typed))).toBe(problem);
  });
});
