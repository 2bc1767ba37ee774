// @vitest-environment node
import { readFileSync } from "node:fs";
import { describe, expect, test } from "vitest";

const sheet = (name: string) => readFileSync(new URL(`../../styles/css/${name}`, import.meta.url), "utf8");
const documents = sheet("features/documents.css");
const controls = sheet("controls.css");
const overlays = sheet("overlays.css");

/** The declarations of the first rule whose selector is exactly `selector`. */
function rule(css: string, selector: string): Record<string, string> {
  const escaped = selector.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  const body = new RegExp(`(?:^|\\n)${escaped}\\s*\\{([^}]*)\\}`).exec(css)?.[1] ?? "";
  return Object.fromEntries(
    body
      .split(";")
      .map((declaration) => declaration.split(":").map((part) => part.trim()))
      .filter((pair): pair is [string, string] => pair.length >= 2 && pair[0] !== "")
      .map(([name, ...value]) => [name, value.join(":")]),
  );
}

describe("the documents sheet", () => {
  test("the library's grid fills its height and lets each column scroll on its own", () => {
    expect(rule(documents, ".documents")).toMatchObject({ "grid-template-rows": "minmax(0, 1fr)", overflow: "hidden" });
    expect(rule(documents, ".documents-main")["overflow-y"]).toBe("auto");
    expect(rule(documents, ".doc-detail")["overflow-y"]).toBe("auto");
  });

  test("what stands above the rows keeps its height when the detail pane narrows the column", () => {
    expect(rule(documents, ".documents-main > .work-head")["flex-wrap"]).toBe("nowrap");
    expect(rule(documents, ".documents-main > .work-head > .work-head-actions")["flex-shrink"]).toBe("0");
    expect(rule(documents, ".documents-main > .work-head p")["-webkit-line-clamp"]).toBe("2");
    expect(rule(documents, ".template-cards")).toMatchObject({ "grid-auto-flow": "column", "overflow-x": "auto" });
    // The category cards wrap onto rows instead of running out of sight; a long list below squeezes
    // none of them, nor does a narrow card wrap its count.
    // Their columns are at least 190px wide; the view sets how many, as many as fit beside an open
    // detail pane, so opening it reflows none of them; until then as many as fit the width.
    expect(rule(documents, ".doc-cards")).toMatchObject({
      "--doc-card-least": "190px",
      "grid-template-columns": "repeat(var(--doc-card-columns, auto-fill), minmax(min(var(--doc-card-least), 100%), 1fr))",
      "flex-shrink": "0",
    });
    expect(rule(documents, ".documents")["--doc-detail-beside"]).toBe("1");
    expect(rule(documents, ".doc-cards")["grid-auto-flow"]).toBeUndefined();
    expect(rule(documents, ".doc-card > .muted")).toMatchObject({ "white-space": "nowrap", "text-overflow": "ellipsis" });
  });

  test("the table is laid out by its head, so a long file name is cut in its column instead of widening it", () => {
    expect(rule(documents, ".doc-table")["table-layout"]).toBe("fixed");
    expect(rule(documents, ".doc-filename")).toMatchObject({ "white-space": "nowrap", "text-overflow": "ellipsis", overflow: "hidden" });
  });

  test("the detail pane's actions sit in even columns, and the status pill has its own look on the buttons' line", () => {
    expect(rule(documents, ".doc-detail-actions")["grid-template-columns"]).toBe("repeat(2, minmax(0, 1fr))");
    expect(rule(controls, ".pill.ok-pill").color).toBe("var(--ok)");
    expect(rule(documents, ".pdf-actions")["align-items"]).toBe("center");
  });

  test("a write's button, the tools' Download and Save among them, sets its icon on the label's centre line", () => {
    expect(rule(controls, "button.write-button > .write-button-text")).toMatchObject({ display: "inline-flex", "align-items": "center" });
  });

  test.each([
    [".pdf-scroll", ".pdf-scroll > *"],
    [".preview-pages", ".preview-pages > *"],
  ])("a page wider than %s starts at its left edge and scrolls, centred only by its own margins", (area, pages) => {
    expect(rule(documents, area)["align-items"]).toBe("flex-start");
    expect(rule(documents, pages)["margin-inline"]).toBe("auto");
  });

  test("the preview dialog stays clear of the window's bottom edge", () => {
    const top = Number(/^(\d+)vh/.exec(rule(overlays, ".modal-backdrop").padding ?? "")?.[1]);
    const height = /calc\((\d+)vh - (\d+)px\)/.exec(rule(documents, ".modal.preview-modal")["max-height"] ?? "");
    expect(Number(height?.[1]) + top).toBeLessThanOrEqual(100);
    expect(Number(height?.[2])).toBeGreaterThan(0);
  });
});
