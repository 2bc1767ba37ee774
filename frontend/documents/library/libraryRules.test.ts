import { describe, expect, test } from "vitest";
import { buildDocumentTemplate, buildTemplateField } from "../../core/contract/fixtures/index.js";
import { cardColumns, formSummary, isPdfDocument, nameBadge, renamedTo } from "./libraryRules.js";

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

  // Cards of at least 190px with 10px gaps: 200px a column, the last one needing no gap after it.
  test.each([
    ["a row of five exactly", 990, 0, 5],
    ["a pixel short of five", 989, 0, 4],
    ["the library at 1280 less a pane of 320 and its divider", 994, 325, 3],
    ["the library at 1920 less the same pane", 1634, 325, 6],
    ["a row narrower than one card", 120, 0, 1],
    ["a pane wider than the row", 400, 560, 1],
  ])("%s holds its columns", (_case, width, taken, columns) => {
    expect(cardColumns(width, taken, 190, 10)).toBe(columns);
  });

  test("a form counts its boxes and its distinct saved lists", () => {
    const fields = ["A", "A", "B", null].map((presetGroup, i) => buildTemplateField({ key: `k${i}`, presetGroup }));
    expect(formSummary(buildDocumentTemplate({ fields }))).toBe("4 boxes · 2 saved list");
    expect(formSummary(buildDocumentTemplate({ fields: [buildTemplateField({ presetGroup: null })] }))).toBe("1 box");
  });
});
