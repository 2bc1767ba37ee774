import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, test } from "vitest";
import { openPdf } from "../pdf/pdfReader.js";
import { PDF_PROTECTED } from "../pdf/pdfSentences.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { producerFixture } from "../testing/producerFixtures.js";
import { FilePreview } from "./FilePreview.js";
import { highlightPassage } from "./highlightPassage.js";
import { PAGE_SCALE } from "./pageDrawing.js";

beforeAll(useRendererInThisThread);
afterEach(cleanup);

describe("the preview on files from other producers", () => {
  test("a passage of a Ghostscript artwork is marked over its words, in the page's place", async () => {
    const opening = openPdf(producerFixture("prepress-artwork"));
    const page = await (await opening.promise).page(1);
    const viewport = page.viewport(PAGE_SCALE);
    const element = document.createElement("div");
    highlightPassage(element, await page.textItems(), "Delivery date", viewport);
    await opening.destroy();
    const marks = [...element.querySelectorAll<HTMLElement>(".pdf-highlight")];
    expect(marks).toHaveLength(1);
    // Printed at x 50, baseline 700 of an 842 point page, 9 points high.
    expect(parseFloat(marks[0]?.style.left ?? "")).toBeCloseTo(50 * PAGE_SCALE, 0);
    const top = parseFloat(marks[0]?.style.top ?? "");
    expect(top).toBeGreaterThan((842 - 700 - 12) * PAGE_SCALE);
    expect(top).toBeLessThan((842 - 700) * PAGE_SCALE);
  });

  test.each([
    ["a form locked against changes opens for reading", "owner-locked-form", null],
    ["a form that needs a password says so", "user-locked-form", PDF_PROTECTED],
  ] as const)("%s", async (_name, fixture, failure) => {
    render(<FilePreview filename={`${fixture}.pdf`} mimeType="application/pdf" bytes={async () => producerFixture(fixture)} onClose={() => undefined} />);
    await waitFor(() => expect(document.querySelector(".pdf-skeleton")).toBeNull());
    expect(screen.queryByRole("alert")?.textContent ?? null).toBe(failure);
  });
});
