import { readFileSync } from "node:fs";
import { join } from "node:path";

// The style sheet a window has, put into a test's document, so that a test reads what the cascade
// gives an element: the product sheet (index.ts), then the feature sheets a screen loads with it.

const stylesDir = join(import.meta.dirname, "..");

const importsOf = (entry: string): string[] =>
  [...readFileSync(join(stylesDir, entry), "utf8").matchAll(/import "(?:\.\/|\.\.\/)css\/([\w/-]+\.css)";/g)].map((match) => match[1] ?? "");

/** The Business workspace's feature sheets, in the order its code loads them. */
export const businessFeatures = ["business", "settings"] as const;

/**
 * Puts the product sheet and the named feature sheets (of sheets/) into the document under a
 * theme, and answers how to take them out again.
 */
export function applySheet(features: readonly string[], theme: "light" | "dark" = "light"): () => void {
  const files = ["index.ts", ...features.map((feature) => `sheets/${feature}.ts`)].flatMap(importsOf);
  const style = document.createElement("style");
  style.textContent = files.map((name) => readFileSync(join(stylesDir, "css", name), "utf8")).join("\n");
  document.head.append(style);
  document.documentElement.dataset.theme = theme;
  return () => {
    style.remove();
    delete document.documentElement.dataset.theme;
  };
}

/** A colour variable as the document's theme sets it. */
export const themeColour = (variable: string): string => getComputedStyle(document.documentElement).getPropertyValue(variable).trim();
