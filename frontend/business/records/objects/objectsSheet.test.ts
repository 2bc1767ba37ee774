// @vitest-environment node
import { readFileSync } from "node:fs";
import { expect, test } from "vitest";

test("a selected choice, such as the record type being edited, has a look of its own", () => {
  const sheet = readFileSync(new URL("../../../styles/css/features/business-records.css", import.meta.url), "utf8");
  expect(sheet).toMatch(/\.choice\.is-active\s*\{[^}]*border-color[^}]*background/);
});
