import { expect, test } from "vitest";
import { buildReference } from "../../../core/contract/fixtures/index.js";
import { duplicateGroups } from "./duplicateCodes.js";

const ref = (title: string, codes: string[], messageCount = 1) =>
  buildReference({ title, messageCount, externalIds: codes.map((value, i) => ({ id: `${title}-${i}`, label: "ref", value })) });

type Case = [string, ReturnType<typeof ref>[], [string, string, string[]][]];

test.each<Case>([
  ["spellings of one code meet; a short code is ignored", [ref("a", ["AB-123", "A-12"]), ref("b", ["ab 123", "a12"])], [["AB123", "a", ["b"]]]],
  ["a code held twice by one reference counts once", [ref("a", ["XY-9000", "xy9000"]), ref("b", ["XY 9000"], 2)], [["XY9000", "b", ["a"]]]],
  ["a code on one reference only is no group", [ref("a", ["XY-9000", "xy9000"]), ref("b", ["LONELY1"])], []],
  ["three references: the most mail is kept, the others in list order", [ref("a", ["TRIP55"], 2), ref("b", ["trip-55"], 9), ref("c", ["TRIP 55"], 1)], [["TRIP55", "b", ["a", "c"]]]],
  ["equal counts keep the server's order", [ref("a", ["EQUAL1"], 4), ref("b", ["equal1"], 4)], [["EQUAL1", "a", ["b"]]]],
  ["groups come in the order their codes were first met", [ref("a", ["SECOND2", "FIRST1"]), ref("b", ["FIRST1", "SECOND2"])], [["SECOND2", "a", ["b"]], ["FIRST1", "a", ["b"]]]],
])("%s", (_case, references, groups) => {
  expect(duplicateGroups(references).map((g) => [g.code, g.target.title, g.sources.map((s) => s.title)])).toEqual(groups);
});
