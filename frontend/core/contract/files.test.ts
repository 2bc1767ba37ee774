import { describe, expect, it } from "vitest";
import { DocumentTemplate, TemplateField } from "./files";
import { buildDocumentTemplate, buildTemplateField } from "./fixtures";

describe("TemplateField", () => {
  it("keeps members beyond the known ones", () => {
    const field = { ...buildTemplateField(), letterSpacing: 0.5 };
    expect(TemplateField.parse(field)).toEqual(field);
    expect(DocumentTemplate.parse(buildDocumentTemplate({ fields: [field] })).fields[0]).toEqual(field);
  });

  it.each([
    ["a box on page 0", { rect: { page: 0, x: 0, y: 0, width: 0.5, height: 0.1 } }, false],
    ["a box wider than the page", { rect: { page: 1, x: 0, y: 0, width: 1.2, height: 0.1 } }, false],
    ["an unknown font", { font: "cursive" }, false],
    ["no box, as on an HTML template", { rect: undefined }, true],
  ])("with %s: %s", (_name, change, ok) => {
    expect(TemplateField.safeParse({ ...buildTemplateField(), ...change }).success).toBe(ok);
  });
});
