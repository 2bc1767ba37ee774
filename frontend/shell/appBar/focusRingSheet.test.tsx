import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { buildActiveWorkspace, buildSessionBootstrap } from "../../core/contract/fixtures/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { applySheet, themeColour } from "../../styles/testing/appliedSheet.js";
import { WorkspaceSwitch } from "./WorkspaceSwitch.js";

// The keyboard's focus ring as the window's sheet draws it: seen against every surface a control
// sits on, in both themes, and worn by the Mail and Business tabs.

let removeSheet = () => {};
afterEach(() => {
  cleanup();
  removeSheet();
  document.body.innerHTML = "";
});

/** An `rgb(…)`/`rgba(…)`/`#rrggbb` colour as [r, g, b, alpha]. */
function channels(colour: string): [number, number, number, number] {
  const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(colour);
  if (hex) return [parseInt(hex[1] ?? "", 16), parseInt(hex[2] ?? "", 16), parseInt(hex[3] ?? "", 16), 1];
  const parts = /^rgba?\(([^)]+)\)$/.exec(colour)?.[1]?.split(",").map(Number);
  if (!parts || parts.length < 3) throw new Error(`not a colour: ${colour}`);
  const [r = 0, g = 0, b = 0, a = 1] = parts;
  return [r, g, b, a];
}

const luminance = ([r, g, b]: readonly number[]) => {
  const linear = (value = 0) => {
    const c = value / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
};

/** A translucent colour laid over an opaque one. */
const over = (top: string, below: string) => {
  const [r, g, b, a] = channels(top);
  const base = channels(below);
  return [r, g, b].map((value, i) => value * a + (base[i] ?? 0) * (1 - a));
};

const contrast = (one: readonly number[], two: readonly number[]) => {
  const [light, dark] = [luminance(one), luminance(two)].sort((a, b) => b - a);
  return ((light ?? 0) + 0.05) / ((dark ?? 0) + 0.05);
};

// The fills a focused control can sit on: the page, the panes and cards, raised boxes and fields,
// and the washes laid over a card (hover, current row, the accent's own).
const surfaces = ["--bg-app", "--bg-shell", "--bg-surface", "--bg-raised", "--bg-input"];
const washes = ["--bg-hover", "--bg-active", "--accent-soft"];

// Found without the accessibility queries: they read styles, and the document's cached styles
// would not see the focus that follows.
function focusedTab(name: string) {
  const tab = [...document.querySelectorAll<HTMLElement>('[role="tab"]')].find((candidate) => candidate.textContent === name);
  if (!tab) throw new Error(`no ${name} tab`);
  tab.focus();
  return getComputedStyle(tab);
}

describe.each(["light", "dark"] as const)("in the %s theme", (theme) => {
  test("a focused button wears a 2px accent ring that holds 3:1 against every surface and wash", () => {
    removeSheet = applySheet([], theme);
    document.body.innerHTML = `<button type="button" class="btn-secondary">Save</button>`;
    const button = document.querySelector("button") as HTMLButtonElement;
    button.focus();
    const ring = getComputedStyle(button);
    expect([ring.outlineStyle, ring.outlineWidth, ring.outlineColor]).toEqual(["solid", "2px", themeColour("--accent")]);
    const colour = channels(ring.outlineColor);
    const fills = [
      ...surfaces.map((token) => [token, channels(themeColour(token))] as const),
      ...washes.flatMap((wash) => surfaces.map((token) => [`${wash} on ${token}`, over(themeColour(wash), themeColour(token))] as const)),
    ];
    const weak = fills.filter(([, fill]) => contrast(colour, fill) < 3).map(([token]) => token);
    expect(weak).toEqual([]);
  });

  test.each(["Mail", "Business"])("the %s tab wears the ring, whether it is the active one or not", (name) => {
    removeSheet = applySheet([], theme);
    useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ modules: ["management"] }) }) });
    render(<WorkspaceSwitch variant="mail" />);
    const ring = focusedTab(name);
    expect([ring.outlineStyle, ring.outlineWidth, ring.outlineColor]).toEqual(["solid", "2px", themeColour("--accent")]);
  });

  test("a text field keeps its halo instead of the ring", () => {
    removeSheet = applySheet([], theme);
    document.body.innerHTML = `<input aria-label="Name" />`;
    const field = document.querySelector("input") as HTMLInputElement;
    field.focus();
    const look = getComputedStyle(field);
    expect([look.outlineStyle, look.boxShadow]).toEqual(["none", `0 0 0 3px ${themeColour("--accent-soft")}`]);
  });
});
