import { mkdir, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import type { Browser, CDPSession, Page } from "playwright-core";
import { build, preview, type PreviewServer } from "vite";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { projectVersion } from "../../scripts/projectVersion.js";
import { launchChromium } from "../support/chromium.js";
import { artifactsDir, repoRoot } from "../support/paths.js";
import { type Breakpoint, type Check, type Expected, type Theme, both, css, rgb, themed } from "./style-check/expect.js";
import { families } from "./style-check/families/checks.js";

// Renders the style check page in Chromium and compares computed values with the design.

const bgApp = themed("rgb(251, 251, 252)", "rgb(12, 13, 16)");
const bgSurface = themed(rgb.white, "rgb(21, 22, 25)");
const bgRaised = themed("rgb(246, 247, 249)", "rgb(28, 29, 34)");
const bgShell = themed(rgb.white, "rgb(16, 17, 20)");
const text1 = themed("rgb(23, 23, 27)", "rgb(237, 237, 242)");
const text2 = themed("rgb(95, 96, 107)", "rgb(155, 156, 168)");
const text3 = themed("rgb(150, 152, 162)", "rgb(100, 101, 111)");
const accent = themed("rgb(59, 111, 245)", "rgb(91, 132, 255)");
const accentStrong = themed("rgb(47, 95, 224)", "rgb(118, 153, 255)");
const accentSoft = themed("rgba(59, 111, 245, 0.1)", "rgba(91, 132, 255, 0.15)");
const halo = themed("rgba(59, 111, 245, 0.1) 0px 0px 0px 3px", "rgba(91, 132, 255, 0.15) 0px 0px 0px 3px");
const borderStrong = themed("rgba(17, 17, 22, 0.16)", "rgba(255, 255, 255, 0.15)");
const bad = themed("rgb(179, 50, 47)", "rgb(240, 133, 133)");
const ok = themed("rgb(21, 115, 69)", "rgb(95, 206, 141)");
const warn = themed("rgb(138, 98, 7)", "rgb(230, 180, 92)");
const chipWarnBg = themed("rgba(161, 114, 12, 0.11)", "rgba(230, 168, 60, 0.15)");
const chipLowBg = themed("rgba(22, 141, 77, 0.1)", "rgba(74, 201, 126, 0.15)");

const row = (id: string, inner = "") => `#c-row-${id}${inner}`;

const checks: Check[] = [
  // Tokens, root typography and document rules
  { sel: "html", prop: "font-size", ...both("13.5px") },
  { sel: "html", prop: "font-weight", ...both("450") },
  { sel: "html", prop: "font-family", ...both('Manrope, "Segoe UI", system-ui, sans-serif') },
  { sel: "html", prop: "color-scheme", ...themed("light", "dark") },
  { sel: "html", prop: "--radius", ...both("8px") },
  { sel: "html", prop: "--radius-md", ...both("8px") },
  { sel: "body", prop: "background-color", ...bgApp },
  { sel: "body", prop: "color", ...text1 },
  { sel: "body", prop: "overflow", ...both("hidden") },
  { sel: "#c-h1", prop: "font-weight", ...both("680") },
  { sel: "#c-h1", prop: "letter-spacing", ...both("-0.756px") },
  { sel: ".set-head-text h1", prop: "font-weight", ...both("750") },
  { sel: ".set-head-text h1", prop: "letter-spacing", ...both("-0.3px") },
  { sel: ".set-head-text p", prop: "color", ...text2 },
  { sel: ".set-head-text p", prop: "font-size", ...both("12px") },
  { sel: "#c-nav-badge", prop: "font-variant-numeric", ...both("tabular-nums") },
  { sel: "#c-tabular-count", prop: "font-variant-numeric", ...both("tabular-nums") },
  { sel: "#c-statusbar", prop: "font-variant-numeric", ...both("tabular-nums") },

  // Buttons
  { sel: "#c-primary", prop: "background-color", ...accent },
  { sel: "#c-primary", prop: "background-color", ...accentStrong, force: { "#c-primary": ["hover"] } },
  { sel: "#c-primary", prop: "transform", ...both("matrix(1, 0, 0, 1, 0, 1)"), force: { "#c-primary": ["active"] } },
  // Focused from the keyboard, a button wears the accent ring, which holds 3:1 on every surface.
  { sel: "#c-primary", prop: "outline-style", ...both("solid"), force: { "#c-primary": ["focus", "focus-visible"] } },
  { sel: "#c-primary", prop: "outline-color", ...accent, force: { "#c-primary": ["focus", "focus-visible"] } },
  { sel: "#c-primary", prop: "outline-offset", ...both("2px"), force: { "#c-primary": ["focus", "focus-visible"] } },
  { sel: "#c-primary-disabled", prop: "opacity", ...both("0.55") },
  { sel: "#c-primary-disabled", prop: "background-color", ...accent, force: { "#c-primary-disabled": ["hover"] } },
  { sel: "#c-primary-disabled", prop: "transform", ...both("none"), force: { "#c-primary-disabled": ["active"] } },
  { sel: "#c-primary-disabled", prop: "cursor", ...both("not-allowed") },
  { sel: "#c-ghost-danger", prop: "color", ...bad },
  { sel: "#c-ghost-danger", prop: "background-color", ...bad, force: { "#c-ghost-danger": ["hover"] } },
  { sel: "#c-ghost-danger", prop: "color", ...both(rgb.white), force: { "#c-ghost-danger": ["hover"] } },
  { sel: "#c-ghost-on", prop: "padding", ...both("5px 10px") },
  { sel: "#c-danger", prop: "color", ...themed("rgb(192, 57, 43)", "rgb(240, 133, 133)") },
  { sel: "#c-icon-on", prop: "color", ...both("rgb(232, 169, 58)") },
  { sel: "#c-count", prop: "min-width", ...both("20px") },
  { sel: "#c-kbd", prop: "font-size", ...both("11px") },
  // Feature values replace the base ones; unnamed properties keep the base value.
  { sel: "#c-link", prop: "font-size", ...both("12px") },
  { sel: "#c-link", prop: "font-weight", ...both("600") },
  { sel: "#c-link", prop: "color", ...accent },
  { sel: "#c-link", prop: "text-decoration-line", ...both("underline"), force: { "#c-link": ["hover"] } },

  // Fields
  { sel: "#c-input", prop: "border-color", ...borderStrong, force: { "#c-input": ["hover"] } },
  { sel: "#c-input", prop: "border-color", ...accent, force: { "#c-input": ["focus", "hover"] } },
  { sel: "#c-input", prop: "box-shadow", ...halo, force: { "#c-input": ["focus", "hover"] } },
  { sel: "#c-input", prop: "border-top-left-radius", ...both("6px"), force: { "#c-input": ["focus", "focus-visible"] } },
  { sel: "#c-input", prop: "background-color", ...themed("rgb(244, 245, 247)", "rgb(18, 19, 23)") },
  { sel: "#c-select", prop: "appearance", ...both("none") },
  { sel: "#c-select", prop: "padding-right", ...both("32px") },
  { sel: "#c-select", prop: "background-image", ...both(/^url\("data:image\/svg\+xml,.*8891a5.*6 9 12 15 18 9/) },
  { sel: "#c-select", prop: "background-position", ...both("calc(100% - 10px) 50%") },
  { sel: "#c-field", prop: "row-gap", ...both("5px") },
  { sel: "#c-field > span:first-child", prop: "font-size", ...both("11px") },
  { sel: "#c-field > span:first-child", prop: "text-transform", ...both("uppercase") },
  { sel: "#c-field > span:first-child", prop: "color", ...text3 },
  { sel: "#c-field > .small", prop: "font-size", ...both("11.5px") },
  { sel: "#c-prefilled > span:first-child", pseudo: "::after", prop: "content", ...both('" · filled for you"') },
  { sel: "#c-prefilled > span:first-child", pseudo: "::after", prop: "color", ...warn },
  // A field filled for the user shows the warning until it takes the focus, then the focus look.
  { sel: "#c-prefilled input", prop: "border-top-color", ...css("color-mix(in srgb, var(--warn) 55%, transparent)") },
  { sel: "#c-prefilled input", prop: "border-top-color", ...accent, force: { "#c-prefilled input": ["focus"] } },
  { sel: "#c-prefilled input", prop: "box-shadow", ...halo, force: { "#c-prefilled input": ["focus"] } },
  { sel: "#c-radio-off", prop: "background-color", ...themed("rgba(17, 17, 22, 0.04)", "rgba(255, 255, 255, 0.043)"), force: { "#c-radio-off": ["hover"] } },
  // The feature block's chosen row (accent line on the accent wash) replaces the base tint.
  { sel: "#c-radio-on", prop: "background-color", ...accentSoft, force: { "#c-radio-on": ["hover"] } },
  { sel: "#c-radio-on", prop: "border-top-color", ...accent },
  // The page draws its choice controls and sliders itself, so they follow the theme in either engine.
  { sel: "#c-radio-off input", prop: "appearance", ...both("none") },
  { sel: "#c-radio-off input", prop: "background-color", ...css("var(--bg-input)") },
  { sel: "#c-radio-off input", prop: "border-top-color", ...css("var(--control-edge)") },
  { sel: "#c-radio-on input", prop: "background-color", ...accent },
  { sel: "#c-statusbar input[type=range]", prop: "appearance", ...both("none") },

  // Chips
  { sel: "#c-chip", prop: "font-size", ...both("10.5px") },
  { sel: "#c-chip", prop: "text-transform", ...both("uppercase") },
  { sel: "#c-chip", prop: "color", ...text3 },
  { sel: "#c-chip", prop: "border-top-left-radius", ...both("999px") },
  { sel: "#c-chip", prop: "color", ...text2, force: { "#c-chip": ["hover"] } },
  { sel: "#c-chip-on", prop: "border-top-color", ...accent },
  { sel: "#c-chip-ok", prop: "border-top-color", ...ok },
  { sel: "#c-chip-ok", prop: "background-color", ...chipLowBg },
  { sel: "#c-chip-warn", prop: "background-color", ...chipWarnBg },
  { sel: "#c-chip-warn", prop: "border-top-color", ...both(rgb.transparent) },
  { sel: "#c-chip-warn", prop: "color", ...warn, force: { "#c-chip-warn": ["hover"] } },
  { sel: "#c-chip-warn", prop: "border-top-color", ...both(rgb.transparent), force: { "#c-chip-warn": ["hover"] } },

  // Frame
  { sel: "#c-titlebar", prop: "height", ...both("34px") },
  { sel: "#c-tb-min", prop: "background-color", ...both(rgb.transparent) },
  { sel: "#c-tb-min", prop: "background-color", ...themed("rgba(0, 0, 0, 0.06)", "rgba(255, 255, 255, 0.1)"), force: { "#c-tb-min": ["hover"] } },
  { sel: "#c-tb-close", prop: "background-color", ...both(rgb.transparent) },
  { sel: "#c-tb-close", prop: "background-color", ...both("rgb(232, 17, 35)"), force: { "#c-tb-close": ["hover"] } },
  { sel: "#c-tb-close", prop: "color", ...both(rgb.white), force: { "#c-tb-close": ["hover"] } },
  { sel: "#c-lockup", prop: "height", ...both("13px") },
  { sel: "#c-lockup-26", prop: "width", ...both(/^10(8\.9|9\.0)\d*px$/) },
  { sel: "#c-lockup-26", prop: "background-image", ...themed(/wordmark-light[^"]*\.png"\)$/, /wordmark-dark[^"]*\.png"\)$/) },
  { sel: "#c-lockup-26", prop: "background-size", ...both("contain") },
  { sel: "#c-lockup-26", prop: "background-position", ...both("0px 50%") },
  { sel: "#c-sidebar", prop: "width", ...both("236px") },
  { sel: "#c-sidebar", prop: "padding", ...both("16px 14px") },
  { sel: "#c-sidebar", prop: "row-gap", ...both("14px") },
  { sel: "#c-sidebar", prop: "overflow-y", ...both("hidden") },
  { sel: "#c-nav-active", prop: "background-color", ...accentSoft },
  { sel: "#c-nav-active", prop: "color", ...accent },
  { sel: "#c-nav-active", prop: "font-size", ...both("13.6px") },
  { sel: "#c-nav-active", prop: "padding", ...both("10px 12px") },
  { sel: "#c-nav-badge", prop: "min-width", ...both("21px") },
  // An indexing row fades only its icon: its name and percentage keep their contrast.
  { sel: "#c-mailbox", prop: "opacity", ...both("1") },
  { sel: "#c-mailbox", prop: "background-color", ...bgRaised },
  { sel: "#c-mailbox", prop: "font-size", ...both("13.4px") },
  { sel: "#c-foot-nav", prop: "grid-template-columns", ...both(/^(\S+) \1 \1 \1$/) },
  { sel: "#c-foot-nav .nav-label", prop: "display", ...both("none") },
  { sel: "#c-foot-nav .nav-badge", prop: "position", ...both("absolute") },
  { sel: "#c-foot-nav .nav-badge", prop: "top", ...both("1px") },
  { sel: "#c-foot-nav .nav-badge", prop: "height", ...both("14px") },
  { sel: "#c-sidebar-resizer", prop: "width", ...both("5px") },
  { sel: "#c-sidebar-resizer", prop: "cursor", ...both("col-resize") },
  { sel: "#c-sidebar-resizer", pseudo: "::before", prop: "width", ...both("1px") },
  { sel: "#c-sidebar-resizer", pseudo: "::before", prop: "width", ...both("3px"), force: { "#c-sidebar-resizer": ["hover"] } },
  { sel: "#c-sidebar-resizer", pseudo: "::before", prop: "background-color", ...accent, force: { "#c-sidebar-resizer": ["focus", "focus-visible"] } },
  { sel: "#c-pane-read", prop: "background-color", ...bgSurface },
  { sel: "#c-pane-list", prop: "background-color", ...bgShell },

  // Application bar and status bar
  { sel: "#c-appbar", prop: "height", ...both("52px") },
  { sel: "#c-appbar", prop: "background-color", ...bgSurface },
  { sel: "#c-switch-active", prop: "background-color", ...accentSoft },
  { sel: "#c-switch-active", prop: "box-shadow", ...both("none") },
  { sel: "#c-review", prop: "color", ...accent },
  { sel: "#c-review", prop: "background-color", ...accent, force: { "#c-review": ["hover"] } },
  { sel: "#c-review-count", prop: "background-color", ...accentSoft },
  { sel: "#c-review-count", prop: "background-color", ...both("rgba(255, 255, 255, 0.22)"), force: { "#c-review": ["hover"] } },
  { sel: "#c-statusbar", prop: "height", ...both("32px") },
  { sel: "#c-statusbar", prop: "font-size", ...both("12.2px") },
  { sel: "#c-statusbar", prop: "background-color", ...bgShell },
  { sel: "#c-status-dot", prop: "background-color", ...ok },
  { sel: "#c-workspace", prop: "display", ...both("contents") },
  { sel: "#c-workspace-hidden", prop: "display", ...both("none") },

  // Mail rows and reader
  { sel: row("unread-selected"), prop: "background-color", ...bgSurface },
  { sel: row("unread-selected"), prop: "box-shadow", ...themed("rgb(59, 111, 245) 2.5px 0px 0px 0px inset", "rgb(91, 132, 255) 2.5px 0px 0px 0px inset") },
  { sel: row("unread"), prop: "background-color", ...bgSurface, force: { [row("unread")]: ["hover"] } },
  { sel: row("read-selected"), prop: "background-color", ...accentSoft },
  { sel: row("read"), prop: "padding", ...both("12px 14px") },
  { sel: row("read"), prop: "column-gap", ...both("12px") },
  { sel: row("read", " .read-rail"), prop: "margin", ...both("-12px 0px -12px -14px") },
  { sel: row("unread", " .message-from"), prop: "font-weight", ...both("700") },
  { sel: row("unread", " .message-date"), prop: "color", ...accent },
  { sel: row("read", " .message-from"), prop: "font-size", ...both("13.6px") },
  { sel: row("read", " .message-subject"), prop: "color", ...text2 },
  { sel: row("read", " .message-subject"), prop: "text-overflow", ...both("ellipsis") },
  { sel: row("read", " .message-subject"), prop: "white-space", ...both("nowrap") },
  { sel: row("read", " .message-snippet"), prop: "font-size", ...both("12.6px") },
  { sel: row("unread", " .read-dot"), prop: "background-color", ...accent },
  { sel: row("unread", " .read-dot"), prop: "background-color", ...both(rgb.transparent), force: { [row("unread")]: ["hover"], [row("unread", " .read-rail")]: ["hover"] } },
  { sel: row("unread", " .read-dot"), prop: "border-top-color", ...accent, force: { [row("unread")]: ["hover"], [row("unread", " .read-rail")]: ["hover"] } },
  { sel: row("read", " .read-dot"), prop: "border-top-color", ...text3, force: { [row("read")]: ["hover"] } },
  { sel: row("read", " .read-dot"), prop: "background-color", ...accentSoft, force: { [row("read")]: ["hover"], [row("read", " .read-rail")]: ["hover"] } },
  { sel: "#c-spin", prop: "animation-name", ...both("zarim-spin") },
  { sel: "#c-blocked", prop: "min-width", ...both("40px") },
  { sel: "#c-blocked", prop: "min-height", ...both("18px") },
  { sel: "#c-blocked", prop: "border-top-style", ...both("dashed") },
  { sel: "#c-quote", prop: "border-left", ...themed("2px solid rgba(17, 17, 22, 0.16)", "2px solid rgba(255, 255, 255, 0.15)") },
  { sel: "#c-quote", prop: "color", ...text2 },
  { sel: "#c-attachment-busy", prop: "pointer-events", ...both("none") },

  // Overlays
  { sel: "#c-backdrop", prop: "z-index", ...both("60") },
  { sel: "#c-backdrop", prop: "backdrop-filter", ...both("blur(5px)") },
  { sel: "#c-backdrop", prop: "background-color", ...both(/^rgba\(8, 11, 18, 0\.52\d*\)$/) },
  { sel: "#c-popover", prop: "z-index", ...both("40") },
  { sel: "#c-popover", prop: "min-width", ...both("216px") },
  { sel: "#c-context-menu", prop: "z-index", ...both("200") },
  { sel: "#c-context-menu", prop: "background-color", ...bgSurface },
  { sel: "#c-modal", prop: "width", ...both("560px") },
  { sel: "#c-modal", prop: "border-top-left-radius", ...both("16px") },
  { sel: "#c-modal-wide", prop: "width", ...both("880px") },
  { sel: "#c-modal-compose", prop: "width", ...both("720px") },
  { sel: "#c-pane-toast", prop: "background-color", ...both("rgb(24, 154, 88)") },
  { sel: "#c-pane-toast", prop: "animation-name", ...both("toast-out") },
  { sel: "#c-pane-toast", prop: "z-index", ...both("30") },
  { sel: "#c-skeleton", prop: "animation-name", ...both("shimmer") },
  { sel: "#c-skeleton", prop: "width", ...both(/px$/) },
  { sel: "#c-state-card", prop: "border-top-style", ...both("dashed") },
  { sel: "#c-state-card .state-icon", prop: "background-color", ...chipWarnBg },
  { sel: "#c-notices", prop: "max-width", ...both("420px") },
  { sel: "#c-notices .notice", prop: "border-left", ...themed("3px solid rgb(179, 50, 47)", "3px solid rgb(240, 133, 133)") },
  { sel: "#c-send-toast", prop: "position", ...both("fixed") },
  { sel: "#c-send-toast", prop: "z-index", ...both("90") },
  { sel: "#c-send-toast", prop: "bottom", ...both("20px") },

  // Tones
  { sel: "#c-card-icon-plain", prop: "color", ...accent },
  { sel: "#c-card-icon-plain", prop: "background-color", ...accentSoft },
  { sel: "#c-tone-teal", prop: "color", ...text1 },
  { sel: "#c-tone-teal .card-icon", prop: "color", ...themed("rgb(15, 122, 110)", "rgb(86, 201, 188)") },
  { sel: "#c-tone-amber .card-icon", prop: "background-color", ...themed("rgb(253, 241, 219)", "rgba(230, 168, 60, 0.16)") },
  { sel: ".banner-info", prop: "color", ...themed("rgb(59, 111, 245)", "rgb(143, 172, 255)") },
];

// Values that depend on the window width (light theme).
const breakpoints: Breakpoint[] = [
  { width: 1281, sel: "#c-pane-list", prop: "width", expected: "360px" },
  { width: 1281, sel: "#c-pane-context", prop: "width", expected: "320px" },
  { width: 1281, sel: "#c-rail-resizer", prop: "display", expected: "block" },
  { width: 1280, sel: "#c-pane-list", prop: "width", expected: "330px" },
  { width: 1280, sel: "#c-pane-list-stored", prop: "width", expected: "400px" },
  { width: 1280, sel: "#c-pane-context", prop: "display", expected: "none" },
  { width: 1280, sel: "#c-rail-resizer", prop: "display", expected: "none" },
  { width: 1181, sel: "#c-work-resizer", prop: "display", expected: "block" },
  { width: 1181, sel: "#c-account-name", prop: "display", expected: "flex" },
  { width: 1180, sel: "#c-work-resizer", prop: "display", expected: "none" },
  { width: 1180, sel: "#c-account-name", prop: "display", expected: "none" },
  { width: 1021, sel: "#c-quick", prop: "display", expected: "flex" },
  { width: 1020, sel: "#c-quick", prop: "display", expected: "none" },
  { width: 960, sel: "#c-pane-list", prop: "display", expected: "flex" },
  { width: 960, sel: "#c-list-resizer", prop: "display", expected: "block" },
  { width: 960, sel: "#c-pane-read", prop: "display", expected: "flex" },
  { width: 640, sel: "#c-pane-list", prop: "width", expected: "260px" },
  { width: 640, sel: "#c-pane-read", prop: "width", expected: "300px" },
  { width: 640, sel: "#c-panes", prop: "overflow-x", expected: "auto" },
  { width: 940, sel: "#c-appbar", prop: "flex-wrap", expected: "wrap" },
  { width: 800, sel: "#c-notices", prop: "max-width", expected: "320px" },
  { width: 500, sel: "#c-modal", prop: "width", expected: "470px" },
  { width: 500, sel: "#c-modal-compose", prop: "width", expected: "470px" },
];

const pageRoot = resolve(repoRoot, "e2e/browser/style-check");
let outDir: string;
let server: PreviewServer;
let browser: Browser;
let page: Page;
let cdp: CDPSession;

beforeAll(async () => {
  outDir = await mkdtemp(join(tmpdir(), "zarim-style-check-"));
  // The page mounts the shipped screens, which carry the client's version as the app build does.
  await build({
    root: pageRoot,
    configFile: false,
    logLevel: "warn",
    define: { __ZARIM_VERSION__: JSON.stringify(projectVersion()) },
    build: { outDir, emptyOutDir: true },
  });
  server = await preview({
    root: pageRoot,
    configFile: false,
    logLevel: "silent",
    build: { outDir },
    preview: { host: "127.0.0.1", port: 0, strictPort: false },
  });
  browser = await launchChromium();
  page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  cdp = await page.context().newCDPSession(page);
  await cdp.send("DOM.enable");
  await cdp.send("CSS.enable");
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  if (outDir) await rm(outDir, { recursive: true, force: true });
});

const settle = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

async function setTheme(theme: Theme) {
  await page.evaluate((t) => (document.documentElement.dataset.theme = t), theme);
  await settle();
}

async function forceStates(force: Record<string, string[]>, on: boolean) {
  const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
  for (const [selector, states] of Object.entries(force)) {
    const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector });
    if (!nodeId) throw new Error(`no element for ${selector}`);
    await cdp.send("CSS.forcePseudoState", { nodeId, forcedPseudoClasses: on ? states : [] });
  }
  // Releasing a forced state does not restyle descendants that depend on it; an
  // inherited variable change on the root restyles the whole tree.
  await page.evaluate(() => document.documentElement.style.setProperty("--style-check-pass", String(Math.random())));
}

function read(sel: string, prop: string, pseudo?: string): Promise<string> {
  return page.evaluate(
    ({ sel, prop, pseudo }) => {
      const element = document.querySelector(sel);
      if (!element) return `<no element ${sel}>`;
      const style = getComputedStyle(element, pseudo ?? null);
      return prop.startsWith("--") ? style.getPropertyValue(prop).trim() : style.getPropertyValue(prop);
    },
    { sel, prop, pseudo },
  );
}

// What a CSS value computes to for one property in the current theme, read from a probe.
function resolveCss(prop: string, value: string): Promise<string> {
  return page.evaluate(
    ({ prop, value }) => {
      const probe = document.createElement("div");
      probe.style.cssText = "position:absolute;visibility:hidden;border-style:solid";
      probe.style.setProperty(prop, value);
      document.body.append(probe);
      const computed = getComputedStyle(probe).getPropertyValue(prop);
      probe.remove();
      return computed;
    },
    { prop, value },
  );
}

async function mismatch(actual: string, expected: Expected, prop: string): Promise<string | undefined> {
  if (typeof expected === "string") return actual === expected ? undefined : expected;
  if (expected instanceof RegExp) return expected.test(actual) ? undefined : String(expected);
  const want = await resolveCss(prop, expected.css);
  return actual === want ? undefined : `${want} (${expected.css})`;
}

async function runChecks(checks: Check[], theme: Theme): Promise<string[]> {
  const mismatches: string[] = [];
  for (const check of checks) {
    const expected = (theme === "dark" && check.dark) || check.light;
    if (check.motion) await page.emulateMedia({ reducedMotion: "no-preference" });
    if (check.force) await forceStates(check.force, true);
    await settle();
    // Under full motion a forced state is read once its transitions have run.
    if (check.motion) await page.waitForTimeout(400);
    const actual = await read(check.sel, check.prop, check.pseudo);
    if (check.force) await forceStates(check.force, false);
    if (check.motion) {
      // Let the way back finish too, so that the next check starts from rest.
      await page.emulateMedia({ reducedMotion: "reduce" });
      await page.waitForTimeout(400);
    }
    const want = await mismatch(actual, expected, check.prop);
    if (want !== undefined) {
      const state = check.force ? ` [${Object.values(check.force).flat().join(",")}]` : "";
      const motion = check.motion ? " (full motion)" : "";
      mismatches.push(`${check.sel}${check.pseudo ?? ""}${state}${motion} ${check.prop}: got ${actual}, want ${want}`);
    }
  }
  return mismatches;
}

async function runBreakpoints(list: Breakpoint[]): Promise<string[]> {
  await setTheme("light");
  const mismatches: string[] = [];
  for (const { width, sel, prop, expected } of list) {
    await page.setViewportSize({ width, height: 900 });
    await settle();
    const actual = await read(sel, prop);
    const want = await mismatch(actual, expected, prop);
    if (want !== undefined) mismatches.push(`${width}px ${sel} ${prop}: got ${actual}, want ${want}`);
  }
  await page.setViewportSize({ width: 1400, height: 900 });
  return mismatches;
}

async function screenshot(name: string) {
  const height = await page.evaluate(() => document.querySelector(".check-page")?.scrollHeight ?? 900);
  await page.setViewportSize({ width: 1400, height });
  await mkdir(artifactsDir, { recursive: true });
  await page.screenshot({ path: join(artifactsDir, `${name}.png`) });
  await page.setViewportSize({ width: 1400, height: 900 });
}

async function open(family?: string) {
  const base = server.resolvedUrls?.local[0] ?? "";
  await page.goto(family ? `${base}?family=${family}` : base);
  await page.waitForSelector(".check-page");
  await page.evaluate(() => document.fonts.ready);
}

describe("style check page", () => {
  beforeAll(() => open());

  describe.each<Theme>(["light", "dark"])("%s theme", (theme) => {
    test("computed values follow the design table", async () => {
      await page.emulateMedia({ reducedMotion: "reduce" });
      await setTheme(theme);
      expect(await runChecks(checks, theme)).toEqual([]);
    });

    test("screenshot for review", async () => {
      await page.emulateMedia({ reducedMotion: "reduce" });
      await setTheme(theme);
      await screenshot(`styles-${theme}`);
    });
  });

  test("window widths narrow the frame at each breakpoint", async () => {
    expect(await runBreakpoints(breakpoints)).toEqual([]);
  });

  test("motion: durations, and the theme cross-fade over every other transition", async () => {
    await page.emulateMedia({ reducedMotion: "no-preference" });
    const motion = await page.evaluate(() => {
      const style = (sel: string) => getComputedStyle(document.querySelector(sel) as Element);
      const pick = (sel: string, ...props: string[]) => props.map((p) => style(sel).getPropertyValue(p)).join(" | ");
      const root = document.documentElement;
      const result = {
        modal: pick("#c-modal", "animation-name", "animation-duration"),
        toast: pick("#c-pane-toast", "animation-duration", "animation-fill-mode"),
        spin: pick("#c-spin", "animation-duration", "animation-timing-function", "animation-iteration-count"),
        skeleton: pick("#c-skeleton", "animation-duration", "animation-iteration-count"),
        button: pick("#c-primary", "transition-property"),
        switching: "",
      };
      root.classList.add("theme-switching");
      result.switching = pick("#c-primary", "transition-property", "transition-duration", "transition-timing-function");
      root.classList.remove("theme-switching");
      return result;
    });
    expect(motion).toEqual({
      modal: "fade-up | 0.22s",
      toast: "2.6s | forwards",
      spin: "0.9s | linear | infinite",
      skeleton: "1.3s | infinite",
      button: "background-color, border-color, color, box-shadow, transform",
      switching:
        "background-color, border-color, color, fill, stroke, box-shadow | 0.26s | cubic-bezier(0.22, 1, 0.36, 1)",
    });
  });

  test("reduced motion: animations end at once and the theme switches without a fade", async () => {
    await page.emulateMedia({ reducedMotion: "reduce" });
    const motion = await page.evaluate(() => {
      const style = (sel: string) => getComputedStyle(document.querySelector(sel) as Element);
      const root = document.documentElement;
      const modal = style("#c-modal").animationDuration;
      const toast = style("#c-pane-toast").animationDuration;
      root.classList.add("theme-switching");
      const switching = `${style("#c-primary").transitionProperty} | ${style("#c-primary").transitionDuration}`;
      root.classList.remove("theme-switching");
      return { modal, toast, switching };
    });
    expect(motion).toEqual({ modal: "1e-06s", toast: "1e-06s", switching: "none | 0s" });
  });

  test("the Manrope face loads from the bundle with swap and the full weight range", async () => {
    const face = await page.evaluate(() => {
      const found = [...document.fonts].find((f) => f.family.replace(/"/g, "") === "Manrope");
      return found && { status: found.status, display: found.display, weight: found.weight };
    });
    expect(face).toEqual({ status: "loaded", display: "swap", weight: "200 800" });
  });

  test("the wordmarks have their size and a transparent background", async () => {
    const sizes = await page.evaluate(async () => {
      const urlOf = (theme: string) => {
        document.documentElement.dataset.theme = theme;
        const image = getComputedStyle(document.querySelector("#c-lockup-26") as Element).backgroundImage;
        return /url\("(.*)"\)/.exec(image)?.[1] ?? "";
      };
      const load = (src: string) =>
        new Promise<string>((done) => {
          const image = new Image();
          image.onload = () => {
            const canvas = document.createElement("canvas");
            canvas.width = image.naturalWidth;
            canvas.height = image.naturalHeight;
            const context = canvas.getContext("2d") as CanvasRenderingContext2D;
            context.drawImage(image, 0, 0);
            const corner = context.getImageData(0, 0, 1, 1).data[3];
            done(`${image.naturalWidth}x${image.naturalHeight} corner alpha ${corner}`);
          };
          image.onerror = () => done(`failed ${src}`);
          image.src = src;
        });
      return Promise.all([load(urlOf("light")), load(urlOf("dark"))]);
    });
    expect(sizes).toEqual(["1987x474 corner alpha 0", "1987x474 corner alpha 0"]);
  });
});

// One fixture page per family of feature styles, checked in both themes.
describe.each(families)("$name styles", (family) => {
  beforeAll(() => open(family.name));

  test.each<Theme>(["light", "dark"])("%s theme: computed values and a screenshot", async (theme) => {
    await page.emulateMedia({ reducedMotion: "reduce" });
    await setTheme(theme);
    const mismatches = await runChecks(family.checks, theme);
    await screenshot(`styles-${family.name}-${theme}`);
    expect(mismatches).toEqual([]);
  });
});

// The families whose styles change with the window's width, checked at each of their breakpoints.
const narrowing = families.flatMap(({ name, breakpoints }) => (breakpoints ? [{ name, breakpoints }] : []));

describe.each(narrowing)("$name styles at their breakpoints", ({ name, breakpoints }) => {
  beforeAll(() => open(name));

  test("window widths", async () => {
    expect(await runBreakpoints(breakpoints)).toEqual([]);
  });
});
