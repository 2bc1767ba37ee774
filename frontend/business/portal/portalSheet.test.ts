// @vitest-environment node
import { readFileSync } from "node:fs";
import { expect, test } from "vitest";

test("the first-password field is wide enough for its whole placeholder", () => {
  const sheet = readFileSync(new URL("../../styles/css/features/business-registers.css", import.meta.url), "utf8");
  const rule = /\.portal-password\s*\{([^}]*)\}/.exec(sheet)?.[1] ?? "";
  const placeholder = "First password (they can change it)";
  expect(Number(/min-width:\s*(\d+)ch/.exec(rule)?.[1])).toBeGreaterThanOrEqual(placeholder.length - 2);
});
