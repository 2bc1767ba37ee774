import { describe, expect, test } from "vitest";
import type { CompanyWorkspace } from "../../core/contract/index.js";
import { buildCompanyWorkspace } from "../../core/contract/fixtures/index.js";
import { actionWords, companySections, formatReplyTime, isWebAddress, replyFact } from "./companyWorkspaceText.js";

// A company with nothing recorded around it.
const workspaceOf = (overrides: Partial<CompanyWorkspace> = {}) => buildCompanyWorkspace({ category: null, country: null, ...overrides });

describe("formatReplyTime", () => {
  test.each([
    [30, "1 minutes"],
    [0, "1 minutes"],
    [89, "1 minutes"],
    [1800, "30 minutes"],
    [3599, "60 minutes"],
    [3600, "1 hours"],
    [5400, "2 hours"],
    [86_399, "24 hours"],
    [86_400, "1 days"],
    [3 * 86_400, "3 days"],
  ])("%i seconds read %s", (seconds, text) => expect(formatReplyTime(seconds)).toBe(text));
});

describe("the reply time fact", () => {
  const communication = (asked: number, medianReplySeconds: number | null) => ({ lastHeardAt: null, medianReplySeconds, asked, replied: 2 });
  test.each([
    ["a supplier asked twice", ["SUPPLIER"], 2, 5400, null],
    ["a supplier asked three times", ["SUPPLIER"], 3, 5400, "Replies in about 2 hours"],
    ["a supplier without a median", ["SUPPLIER"], 9, null, null],
    ["a customer, whatever the counts", ["CUSTOMER"], 40, 5400, null],
  ] as const)("%s", (_case, roles, asked, median, text) => {
    expect(replyFact(workspaceOf({ roles: [...roles], communication: communication(asked, median) }))?.text ?? null).toBe(text);
  });

  test("its tooltip names the counts it runs over", () => {
    expect(replyFact(workspaceOf({ communication: communication(5, 60) }))?.title).toBe("Median over 5 messages in the last six months; 2 answered.");
  });
});

test("a company with nothing around it offers only Overview and Contacts (0)", () => {
  expect(companySections(workspaceOf()).map((s) => s.label)).toEqual(["Overview", "Contacts (0)"]);
});

test("action names read as words", () => {
  expect(actionWords("payment.approval_requested")).toBe("payment approval requested");
});

test.each([
  ["https://www.baltic-reefer.example", true],
  ["http://baltic.example/path", true],
  ["javascript:alert(1)", false],
  ["file:///etc/passwd", false],
  ["www.baltic.example", false],
  ["mailto:ops@baltic.example", false],
])("%s may be opened: %s", (url, opens) => expect(isWebAddress(url)).toBe(opens));
