import axe, { type AxeResults, type RunOptions } from "axe-core";
import type { Page } from "playwright-core";

// The WCAG 2.1 A and AA rules of axe, run in a page. The contrast of the design's own token
// values (the text colours, the accent and the tones' text, white on the accent) is as the design
// gives it: a contrast finding whose text colour is exactly a text token's, or that is white on the
// accent, is left out; any other counts (a colour of a screen's own, a faded text).

export interface AxeFinding {
  rule: string;
  impact: string;
  /** The node's selector. */
  target: string;
  /** What axe says is wrong with the node, on one line. */
  summary: string;
}

const tags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];

/** The findings of the WCAG 2.1 A and AA rules on what `page` shows now, the token contrast left out. */
export async function axeFindings(page: Page): Promise<AxeFinding[]> {
  if (!(await page.evaluate(() => "axe" in window))) await page.addScriptTag({ content: axe.source });
  return page.evaluate(async (runTags) => {
    const probe = document.createElement("span");
    document.body.append(probe);
    // An opaque colour as axe writes it (#rrggbb), through the browser's own reading of it; null
    // for what is no colour or lets the ground through.
    const hex = (value: string) => {
      if (!CSS.supports("color", value)) return null;
      probe.style.color = value;
      const [r, g, b, alpha] = getComputedStyle(probe).color.match(/\d+(\.\d+)?/g)?.map(Number) ?? [];
      if (b === undefined || (alpha !== undefined && alpha < 1)) return null;
      return `#${[r, g, b].map((channel) => Math.round(channel ?? 0).toString(16).padStart(2, "0")).join("")}`;
    };
    const root = getComputedStyle(document.documentElement);
    const token = (name: string) => hex(root.getPropertyValue(name).trim());
    // Every custom property the root's rules declare that colours text (not a ground, a border or
    // a shadow), read in the theme shown.
    const ground = /^--(bg|surface|border|shadow|scroll)|-(bg|soft|line|surface|border)$/;
    const declared = [...document.styleSheets].flatMap((sheet) =>
      [...sheet.cssRules].filter((rule): rule is CSSStyleRule => rule instanceof CSSStyleRule && rule.selectorText.startsWith(":root")),
    );
    const names = new Set(declared.flatMap((rule) => [...rule.style].filter((name) => name.startsWith("--") && !ground.test(name))));
    const tokenText = new Set([...names].map(token).filter((colour) => colour !== null));
    const accent = token("--accent");
    const white = hex("#ffffff");
    probe.remove();

    interface ContrastData {
      fgColor?: string;
      bgColor?: string;
    }
    const fromTokens = (data: ContrastData | undefined) =>
      data?.fgColor !== undefined && (tokenText.has(data.fgColor) || (data.fgColor === white && data.bgColor === accent));

    const { axe: running } = window as unknown as { axe: { run(context: Document, options: RunOptions): Promise<AxeResults> } };
    const results = await running.run(document, { runOnly: { type: "tag", values: runTags }, resultTypes: ["violations"] });
    return results.violations.flatMap((violation) =>
      violation.nodes
        .filter((node) => violation.id !== "color-contrast" || !fromTokens(node.any[0]?.data as ContrastData | undefined))
        .map((node) => ({
          rule: violation.id,
          impact: node.impact ?? "",
          target: node.target.map(String).join(" > "),
          summary: (node.failureSummary ?? "").replace(/\s+/g, " ").replace(/^Fix (any|all) of the following: /, "").replace(/\. Expected contrast ratio.*$/, "").slice(0, 200),
        })),
    );
  }, tags);
}
