import { describe, expect, test } from "vitest";
import { fromStructuredBytes, STRUCTURED_MAGIC, toStructuredBytes } from "./structuredBytes.js";

const roundTrip = (value: unknown) => fromStructuredBytes(toStructuredBytes(value));

describe("structured bytes", () => {
  test.each([
    ["scalars", [undefined, null, true, false, 0, -1, 2 ** 31 - 1, -(2 ** 31), 2 ** 31, 1.5, 1e300]],
    ["numbers JSON cannot hold", [NaN, Infinity, -Infinity, -0]],
    ["strings of every length and script", ["", "a", "ä", "€ 12,50", "日本", "🙂", "x".repeat(85), "y".repeat(86), "ü".repeat(85), "ü".repeat(400)]],
    ["nested records", { a: [1, { b: null, c: [] }], d: {}, "": "empty key", "with space": undefined }],
    ["a key named __proto__", JSON.parse('{"__proto__": {"polluted": true}, "x": 1}')],
  ])("%s read back as written", (_case, value) => {
    const back = roundTrip(value);
    expect(back).toEqual(value);
    expect(Object.getPrototypeOf({})).not.toHaveProperty("polluted");
  });

  test("-0 stays negative", () => {
    expect(Object.is(roundTrip(-0), -0)).toBe(true);
  });

  test("repeated keys and short values are written once: a long list costs little per row", () => {
    const rows = Array.from({ length: 1000 }, (_, i) => ({ id: i, folder: "INBOX", labels: ["finance", "suppliers"] }));
    const bytes = toStructuredBytes(rows);
    expect(bytes.length).toBeLessThan(JSON.stringify(rows).length / 2);
    expect(fromStructuredBytes(bytes)).toEqual(rows);
  });

  test("a long list of distinct short strings refers back past one byte of index", () => {
    const ids = Array.from({ length: 500 }, (_, i) => `id-${i}`);
    expect(roundTrip([ids, ids])).toEqual([ids, ids]);
  });

  test.each([
    ["a function", () => 1],
    ["a symbol", Symbol("s")],
    ["a big integer", 1n],
    ["a date", new Date(0)],
    ["a map", new Map()],
    ["a nested class instance", { at: [new URL("https://example.invalid/")] }],
  ])("%s is refused", (_case, value) => {
    expect(() => toStructuredBytes(value)).toThrow(TypeError);
  });

  test("a cycle is refused", () => {
    const loop: Record<string, unknown> = {};
    loop.self = loop;
    expect(() => toStructuredBytes(loop)).toThrow(RangeError);
  });

  test("bytes cut short anywhere, or run on, do not read", () => {
    const bytes = toStructuredBytes({ subject: "Quarterly invoice", sizes: [1, 2.5], body: "ü".repeat(100), again: "subject" });
    for (let end = 0; end < bytes.length; end++) expect(() => fromStructuredBytes(bytes.slice(0, end)), `cut at ${end}`).toThrow();
    expect(() => fromStructuredBytes(Uint8Array.of(...bytes, 0))).toThrow(RangeError);
  });

  test.each([
    ["JSON text", new TextEncoder().encode('{"a":1}')],
    ["an unknown tag", Uint8Array.of(STRUCTURED_MAGIC, 200)],
    ["a reference to a string never written", Uint8Array.of(STRUCTURED_MAGIC, 8, 3)],
    ["a key that is not a string", Uint8Array.of(STRUCTURED_MAGIC, 10, 1, 1, 1)],
    ["a list longer than the bytes", Uint8Array.of(STRUCTURED_MAGIC, 9, 0xff, 0xff, 0xff, 0x7f)],
    ["text that is not UTF-8", Uint8Array.of(STRUCTURED_MAGIC, 6, 2, 0xc3, 0x28)],
  ])("%s is not read", (_case, bytes) => {
    expect(() => fromStructuredBytes(bytes)).toThrow(RangeError);
  });
});
