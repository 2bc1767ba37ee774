import { describe, expect, test } from "vitest";
import { buildReference } from "../../core/contract/fixtures/index.js";
import { gridLines } from "./ReferenceGrid.js";

const refs = (count: number) => Array.from({ length: count }, (_, i) => buildReference({ id: `r${i}` }));
const shape = (count: number, columns: number) => gridLines(refs(count), columns).map((line) => line.cards.map((card) => card?.id ?? "new").join(" "));

describe("lines of cards", () => {
  test.each([
    { count: 0, columns: 3, lines: ["new"] },
    { count: 2, columns: 3, lines: ["r0 r1 new"] },
    { count: 3, columns: 3, lines: ["r0 r1 r2", "new"] },
    { count: 5, columns: 2, lines: ["r0 r1", "r2 r3", "r4 new"] },
    { count: 2, columns: 1, lines: ["r0", "r1", "new"] },
  ])("$count cards in $columns columns", ({ count, columns, lines }) => {
    expect(shape(count, columns)).toEqual(lines);
  });
});
