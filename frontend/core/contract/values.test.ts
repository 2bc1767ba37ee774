import { describe, expect, it } from "vitest";
import { IsoDate, RealIsoDate, Uuid, WebAddress, email, text } from "./values";

describe("text limits", () => {
  it.each([
    ["a character outside the basic plane counts two", { max: 1 }, "😀", false],
    ["two such characters fill a limit of four", { max: 4 }, "😀😀", true],
    ["a limit of three holds one and a half of them", { max: 3 }, "😀😀", false],
    ["a minimum counts units too", { min: 2 }, "😀", true],
    ["exactly three units", { exactly: 3 }, "EU😀", false],
    ["exactly three letters", { exactly: 3 }, "EUR", true],
    ["accented letters are one unit each", { max: 3 }, "été", true],
  ])("%s", (_name, limits, value, ok) => {
    expect(text(limits).safeParse(value).success).toBe(ok);
  });
});

describe("Uuid", () => {
  it.each([
    ["00000000-0000-0000-0000-000000000001", true],
    ["ABCDEF01-2345-6789-ABCD-EF0123456789", true],
    ["abcdef01-2345-0789-abcd-ef0123456789", true],
    ["abcdef01-2345-6789-abcd-ef012345678", false],
    ["abcdef0123456789abcdef0123456789", false],
    ["ghijkl01-2345-6789-abcd-ef0123456789", false],
  ])("%s -> %s", (value, ok) => {
    expect(Uuid.safeParse(value).success).toBe(ok);
  });
});

describe("calendar dates", () => {
  it("asks only the shape of a shape-only date, a real day of a real date", () => {
    expect(IsoDate.safeParse("2025-02-30").success).toBe(true);
    expect(RealIsoDate.safeParse("2025-02-30").success).toBe(false);
    expect(RealIsoDate.safeParse("2024-02-29").success).toBe(true);
    expect(IsoDate.safeParse("2025-2-3").success).toBe(false);
  });
});

describe("email", () => {
  it.each([
    ["anna@acme.example", true],
    ["o'brien+tours@mail.acme.example", true],
    ["first.last@acme.co", true],
    ["a_@x-y.example", true],
    ["A@B.CD", true],
    [".anna@acme.example", false],
    ["an..na@acme.example", false],
    ["anna.@acme.example", false],
    ["anna'@acme.example", false],
    ["anna@acme..example", false],
    ["anna@-acme.example", false],
    ["anna@acme.e", false],
    ["anna@acme.example1", false],
    ["anna@localhost", false],
    ["anna acme@acme.example", false],
  ])("%s -> %s", (value, ok) => {
    expect(email().safeParse(value).success).toBe(ok);
  });

  it("counts its limit in UTF-16 units", () => {
    expect(email({ max: 10 }).safeParse("ab@acme.io").success).toBe(true);
    expect(email({ max: 9 }).safeParse("ab@acme.io").success).toBe(false);
  });
});

describe("WebAddress", () => {
  it.each([
    ["https://auth.example.test", true],
    ["http://localhost:54321/", true],
    ["/relative/path", false],
    ["auth.example.test", false],
  ])("%s -> %s", (value, ok) => {
    expect(WebAddress.safeParse(value).success).toBe(ok);
  });
});
