import { describe, expect, test } from "vitest";
import { buildDocumentTemplate, buildTemplateField } from "../../core/contract/fixtures/index.js";
import { formSummary, isPdfDocument, nameBadge, renamedTo } from "./libraryRules.js";

describe("library rules", () => {
  test.each([
    ["Offer.PDF", "pdf"],
    ["rates.xlsx", "xlsx"],
    ["archive.tar.gz", "gz"],
    ["no-extension", "file"],
    ["trailing.", "file"],
    ["photo.jpeg2", "file"],
  ])("%s has the badge %s", (name, badge) => {
    expect(nameBadge(name)).toBe(badge);
  });

  test.each([
    [{ mimeType: "application/pdf", filename: "scan" }, true],
    [{ mimeType: "application/octet-stream", filename: "scan.Pdf" }, true],
    [{ type: "", name: "form.PDF" }, true],
    [{ type: "image/png", name: "pdf.png" }, false],
  ])("%o is a PDF: %s", (file, pdf) => {
    expect(isPdfDocument(file)).toBe(pdf);
  });

  test.each([
    ["Offer.PDF", null, null],
    ["Offer.PDF", "   ", null],
    ["Offer.PDF", " Offer ", null],
    ["Offer.PDF", "  Offer 2 ", "Offer 2"],
  ])("renaming %s to %o sends %o", (name, answer, sent) => {
    expect(renamedTo(name, answer)).toBe(sent);
  });

  test("a form counts its boxes and its distinct saved lists", () => {
    const fields = ["A", "A", "B", null].map((presetGroup, i) => buildTemplateField({ key: `k${i}`, presetGroup }));
    expect(formSummary(buildDocumentTemplate({ fields }))).toBe("4 boxes · 2 saved list");
    expect(formSummary(buildDocumentTemplate({ fields: [buildTemplateField({ presetGroup: null })] }))).toBe("1 box");
  });
});
