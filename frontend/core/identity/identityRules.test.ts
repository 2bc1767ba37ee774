import { describe, expect, test } from "vitest";
import { ChangePasswordRequest, inputLimits } from "../contract/index.js";
import { buildUsername, parseSignInName, passwordLimits, validateLocalName, validatePassword, validatePrefix } from "./identityRules.js";

const LETTERS_ONLY = "Use letters and digits only — no spaces, dots or hyphens.";
const NO_HYPHEN = "Leave out the hyphen — Zarim adds the company prefix for you.";
const PATTERN = "Use letters, numbers, dots and underscores, starting and ending with a letter or number.";

describe("sign-in names", () => {
  test.each<[string, string, string | { prefix: string; localName: string; username: string }]>([
    ["lower-case prefix", "  acme-Anna.Berg ", { prefix: "ACME", localName: "anna.berg", username: "ACME-anna.berg" }],
    ["no hyphen", "anna", "Include your company prefix, like AB-anna. Your workspace owner has it."],
    ["prefix of one", "A-anna", "A company prefix needs at least 2 characters."],
    ["prefix of nine", "ABCDEFGHI-anna", "A company prefix cannot be longer than 8 characters."],
    ["prefix with a dot", "AC.ME-anna", LETTERS_ONLY],
    ["prefix with a space", "AC ME-anna", LETTERS_ONLY],
    ["prefix with a non-ASCII letter", "ÄCME-anna", LETTERS_ONLY],
    ["two hyphens", "ACME-anna-berg", NO_HYPHEN],
    ["local name of one", "ACME-a", "A username needs at least 2 characters."],
    ["local name of one dot fails on length, not pattern", "ACME-.", "A username needs at least 2 characters."],
    ["local name of 33", `ACME-${"a".repeat(33)}`, "A username cannot be longer than 32 characters."],
    ["local name with an at sign", "ACME-anna@acme.com", "A username is not an email address — leave out the @."],
    ["local name ending with a dot", "ACME-anna.", PATTERN],
    ["local name starting with an underscore", "ACME-_anna", PATTERN],
    ["local name with a space", "ACME-an na", PATTERN],
    ["underscore inside", "ACME-anna_b", { prefix: "ACME", localName: "anna_b", username: "ACME-anna_b" }],
  ])("%s", (_name, input, expected) => {
    const result = parseSignInName(input);
    expect(result).toEqual(typeof expected === "string" ? { ok: false, message: expected } : { ok: true, value: expected });
  });

  test("the parts normalise on their own as they do inside a sign-in name", () => {
    expect(validatePrefix(" ab1 ")).toEqual({ ok: true, value: "AB1" });
    expect(validateLocalName(" Anna ")).toEqual({ ok: true, value: "anna" });
    expect(buildUsername(" ab ", " Anna ")).toBe("AB-anna");
  });
});

describe("passwords", () => {
  test.each<[string, string, number | undefined, string | null]>([
    ["nine characters", "a".repeat(9), undefined, "Passwords need at least 10 characters."],
    ["ten spaces", " ".repeat(10), undefined, null],
    ["200 characters", "a".repeat(200), undefined, null],
    ["201 characters", "a".repeat(201), undefined, "That password is too long."],
    ["below a higher minimum", "a".repeat(11), 12, "Passwords need at least 12 characters."],
  ])("%s", (_name, password, minimum, message) => {
    expect(validatePassword(password, minimum)).toEqual(message ? { ok: false, message } : { ok: true, value: password });
  });
});

test("the sign-in screens' password limits are the contract's", () => {
  expect(passwordLimits).toEqual({
    newPassword: inputLimits(ChangePasswordRequest.shape.newPassword),
    currentPassword: inputLimits(ChangePasswordRequest.shape.currentPassword),
  });
});
