import { expect, test } from "vitest";
import { ApiError, apiErrorFrom, OfflineError } from "./api/errors.js";
import { errorText } from "./errorText.js";

test.each([
  ["a refusal", new ApiError(409, "CONFLICT", "That code is taken"), "That code is taken"],
  ["no answer", new OfflineError(), "Zarim cannot reach the server"],
  ["an error without a message", new Error(""), "Something went wrong"],
  ["a thrown text", "boom", "Something went wrong"],
  ["an object that only looks like an error", { message: "not an Error" }, "Something went wrong"],
  ["nothing", undefined, "Something went wrong"],
])("errorText of %s", (_case, failure, text) => {
  expect(errorText(failure)).toBe(text);
});

test("a screen's own sentence stands in only where the failure has no message", () => {
  expect([errorText(new Error(""), "Could not ask that"), errorText(new Error("Over the limit"), "Could not ask that")]).toEqual([
    "Could not ask that",
    "Over the limit",
  ]);
});

test.each([
  ["a bare 500", 500, null, "Could not save that template"],
  ["a 500 with an envelope but no message", 500, { error: { code: "INTERNAL" } }, "Could not save that template"],
  ["a bare 403", 403, null, "You do not have the rights for that"],
  ["a 403 with the server's words", 403, { error: { code: "FORBIDDEN", message: "Only the Owner can do that" } }, "Only the Owner can do that"],
])("%s reads as %j", (_case, status, body, text) => {
  expect(errorText(apiErrorFrom(status, body), "Could not save that template")).toBe(text);
});
