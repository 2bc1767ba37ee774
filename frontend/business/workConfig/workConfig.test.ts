import { describe, expect, it } from "vitest";
import type { ContactHierarchyNode, PaymentRoute } from "../../core/contract/index.js";
import { confidenceLine } from "./CompanyContactsSettings.js";
import { indentedName, levelOrder } from "./contactLevels.js";
import { answeringRoute, routingQuestions, ruleScope } from "./paymentRouting.js";
import { blankTemplate, templateBody, withField } from "./templateCopy.js";
import { thresholdPercent, thresholdText } from "./thresholds.js";

const level = (id: string, parentId: string | null): ContactHierarchyNode => ({ id, name: id.toUpperCase(), parentId, contactCount: 0 });

describe("levelOrder", () => {
  it("lists depth first in the server's order, with the depth of each", () => {
    const levels = [level("b", null), level("b1", "b"), level("a", null), level("b2", "b"), level("b11", "b1")];
    expect(levelOrder(levels).map(({ level: l, depth }) => [l.id, depth])).toEqual([
      ["b", 0],
      ["b1", 1],
      ["b11", 2],
      ["b2", 1],
      ["a", 0],
    ]);
  });

  it("drops a level whose parent is missing, and everything below it", () => {
    const levels = [level("top", null), level("orphan", "gone"), level("under-orphan", "orphan")];
    expect(levelOrder(levels).map(({ level: l }) => l.id)).toEqual(["top"]);
  });

  it("offers each level after one dash per depth", () => {
    const chain = [level("first", null), level("second", "first"), level("third", "second")];
    expect(levelOrder(chain).map(indentedName)).toEqual(["FIRST", "— SECOND", "— — THIRD"]);
  });
});

describe("thresholds", () => {
  it.each<[unknown, string, number]>([
    ["0.850", "0.850", 85],
    [0.95, "0.950", 95],
    ["0.9", "0.900", 90],
    [0.8, "0.800", 80],
    [undefined, "0.900", 90],
    ["", "0.900", 90],
  ])("%j reads as %s, %d %%", (threshold, text, percent) => {
    const policy = threshold === undefined ? null : { referenceAutoLinkThreshold: threshold as string };
    expect(thresholdText(policy)).toBe(text);
    expect(thresholdPercent(thresholdText(policy))).toBe(percent);
  });
});

describe("routing", () => {
  const route = (direction: "IN" | "OUT", kind: PaymentRoute["kind"]): PaymentRoute => ({ id: `${direction}-${kind}`, direction, kind, departmentId: "d", departmentName: "D" });
  const answered = (routes: PaymentRoute[]) => routingQuestions.map((question) => answeringRoute(routes, question)?.id ?? null);

  it("answers a catch-all question only with a route of no kind, and no question with a route of another kind", () => {
    expect(answered([route("OUT", "DEPOSIT"), route("IN", "DEPOSIT")])).toEqual([null, null, null, null, null]);
    expect(answered([route("OUT", null), route("IN", "CLIENT"), route("OUT", "SUPPLIER")])).toEqual(["OUT-SUPPLIER", "IN-CLIENT", null, "OUT-null", null]);
  });

  it.each<[Parameters<typeof ruleScope>[0], string]>([
    [{ direction: null, kind: null }, "Both directions"],
    [{ direction: "IN", kind: "CLIENT" }, "Money in · client"],
    [{ direction: "OUT", kind: "ADDITIONAL_SERVICE" as "SUPPLIER" }, "Money out · additional service"],
    [{ direction: null, kind: "REFUND" }, "Both directions · refund"],
  ])("%j has the scope %s", (rule, scope) => {
    expect(ruleScope(rule)).toBe(scope);
  });
});

describe("template fields", () => {
  it.each([
    ["client", "Client", [{ key: "client", label: "Client" }]],
    ["  client ", "  ", [{ key: "client", label: "client" }]],
    ["   ", "Label", []],
  ])("key %j with label %j gives %j", (key, label, fields) => {
    expect(withField(blankTemplate, key, label).fields).toEqual(fields);
  });

  it("keeps one field per key", () => {
    const once = withField(blankTemplate, "client", "Client");
    expect(withField(once, "client", "Other")).toBe(once);
  });

  it("sends the body only for an HTML template, and an overlay's PDF always", () => {
    const overlay = { ...blankTemplate, id: "t", kind: "PDF_OVERLAY" as const, pdfFileId: "f" };
    expect(templateBody(overlay)).toMatchObject({ contentHtml: null, pdfFileId: "f" });
    expect(templateBody(blankTemplate).contentHtml).toBe(blankTemplate.contentHtml);
  });
});

describe("confidenceLine", () => {
  it.each([
    [0.873, "confidence 87%"],
    ["0.5", "confidence 50%"],
    [0, null],
    [null, null],
    ["0.000", null],
  ])("%j gives %j", (confidence, line) => {
    expect(confidenceLine(confidence)).toBe(line);
  });
});
