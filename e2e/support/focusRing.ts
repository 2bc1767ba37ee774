import type { Page } from "playwright-core";
import { transitionsDone } from "./pageFrames.js";

/** A focus ring that shows: its element, its colour and its contrast with what lies behind it. */
export interface FocusRing {
  worn: string;
  colour: string;
  contrast: number;
}

/**
 * The ring the focused element shows, or what it showed instead: the outline or the spread shadow
 * of the element itself, or of the piece that wears it for an element drawn invisibly (a switch's
 * track, a check box's row), measured against the colour behind that piece. A ring shows when it
 * is at least 1 px wide and has 3:1 contrast with the colour behind it.
 */
export async function focusRing(page: Page): Promise<FocusRing | string> {
  await transitionsDone(page);
  return page.evaluate(() => {
    const active = document.activeElement;
    if (!(active instanceof HTMLElement) || active === document.body) return "nothing has the focus";
    // A heading or a dialog's panel takes the focus for assistive technology as a screen or a
    // dialog opens, not as a stop of the keyboard's: it wears no ring.
    if (active.matches('h1, h2, h3, h4, [role="dialog"]') && active.getAttribute("tabindex") === "-1") return { worn: "none needed", colour: "", contrast: 0 };
    const channel = (value: number) => {
      const v = value / 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    };
    const parse = (colour: string) => {
      const [r = 0, g = 0, b = 0, a = 1] = (colour.match(/[\d.]+/g) ?? []).map(Number);
      return { rgb: [r, g, b], alpha: colour.startsWith("rgba") ? a : 1 };
    };
    const luminance = (colour: string) => {
      const [r = 0, g = 0, b = 0] = parse(colour).rgb;
      return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const contrast = (one: string, other: string) => {
      const [light, dark] = [luminance(one), luminance(other)].sort((x, y) => y - x);
      return ((light ?? 0) + 0.05) / ((dark ?? 0) + 0.05);
    };
    const behind = (element: Element) => {
      for (let at = element.parentElement; at; at = at.parentElement) {
        const colour = getComputedStyle(at).backgroundColor;
        if (parse(colour).alpha > 0.5) return colour;
      }
      return getComputedStyle(document.documentElement).backgroundColor || "rgb(255, 255, 255)";
    };
    // The colours a piece draws around itself: its outline, and each shadow that spreads.
    const rings = (element: Element) => {
      const style = getComputedStyle(element);
      const found: string[] = [];
      if (style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 1) found.push(style.outlineColor);
      for (const shadow of style.boxShadow === "none" ? [] : style.boxShadow.split(/,(?![^(]*\))/)) {
        const colour = /rgba?\([^)]*\)/.exec(shadow)?.[0];
        const lengths = shadow.replace(/rgba?\([^)]*\)/, "").match(/-?[\d.]+px/g)?.map(parseFloat) ?? [];
        const [, , blur = 0, spread = 0] = lengths;
        if (colour && !shadow.includes("inset") && (spread >= 1 || blur >= 2) && parse(colour).alpha > 0.5) found.push(colour);
      }
      return found;
    };
    // A field's ring is its border, or the border of the box it sits in, in a colour that stands
    // out, with or without a halo.
    if (active.matches("input, select, textarea")) {
      for (const piece of [active, active.parentElement]) {
        if (!piece) continue;
        const style = getComputedStyle(piece);
        const ratio = contrast(style.borderTopColor, behind(piece));
        if (parseFloat(style.borderTopWidth) >= 1 && ratio >= 3) return { worn: piece.tagName.toLowerCase(), colour: style.borderTopColor, contrast: ratio };
      }
    }
    // A piece drawn invisibly (a switch's box over its track) shows no ring of its own.
    const drawn = (element: Element) => {
      for (let at: Element | null = element; at; at = at.parentElement) {
        const style = getComputedStyle(at);
        if (parseFloat(style.opacity) < 0.1 || style.visibility === "hidden") return false;
      }
      return true;
    };
    const pieces = [active, active.nextElementSibling, active.parentElement, active.parentElement?.parentElement].filter(
      (piece): piece is Element => piece instanceof Element && drawn(piece),
    );
    const seen: string[] = [];
    for (const piece of pieces) {
      const background = behind(piece);
      for (const colour of rings(piece)) {
        const ratio = contrast(colour, background);
        if (ratio >= 3) return { worn: piece.tagName.toLowerCase() + (piece.className ? `.${String(piece.className).split(" ").join(".")}` : ""), colour, contrast: ratio };
        seen.push(`${colour} on ${background} (${ratio.toFixed(2)}:1)`);
      }
    }
    const label = active.getAttribute("aria-label") ?? active.getAttribute("placeholder") ?? active.textContent?.trim().slice(0, 40) ?? "";
    const name = `${active.tagName.toLowerCase()}${active.className ? `.${String(active.className).split(" ").join(".")}` : ""} "${label}"`;
    return `${name} shows no ring${seen.length > 0 ? `: only ${seen.join(", ")}` : ""}`;
  });
}
