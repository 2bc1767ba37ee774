import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { pressByText, signedInWorkspace } from "../../e2e/support/desktopSignIn.js";
import { dropPdf, openLibrary, present, rowOf, selectDocument } from "../../e2e/support/documentsPages.js";
import { automationBinary, repoRoot } from "../../e2e/support/paths.js";
import { startStandinProcess, type StandinProcess } from "../../e2e/support/standin.js";
import { until, DriverSession } from "../../e2e/support/webdriver.js";
import { BENCH_FILE } from "../../frontend/documents/testing/pdfOpening/firstPage.js";
import { report } from "../figures.js";
import { buildPdfOpeningPages } from "../pdfOpeningPages.js";

// A 75-page PDF opened in the desktop host's file preview, from the press on "Preview" to page 1's
// ink, cold (the first preview of a host just started and signed in) and warm (the same preview
// again, three times), beside the PDF bench's renderer-alone page in a bare web view serving the
// bench's pages on the same scheme (bench/host/bare_webview.c); rounds interleave and alternate
// which goes first. Measured with compositing off, as scripts/with-session sets it, and on. Run by
// bench/pdf-desktop.sh.

const smoke = process.env.BENCH_SMOKE === "1";
const rounds = smoke ? 1 : 4;
const warmOpenings = smoke ? 1 : 3;
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
const out = resolve(repoRoot, "bench/out/pdf-opening");
const bareBinary = resolve(repoRoot, "bench/out/bare_webview");
const FILE_NAME = "Survey report, 75 pages.pdf";

type Mode = "compositing off" | "compositing on";
const modes: Mode[] = ["compositing off", "compositing on"];
const environment = (mode: Mode): NodeJS.ProcessEnv =>
  Object.fromEntries([...Object.entries(process.env).filter(([name]) => name !== "WEBKIT_DISABLE_COMPOSITING_MODE"), ...(mode === "compositing off" ? [["WEBKIT_DISABLE_COMPOSITING_MODE", "1"]] : [])]);

let standin: StandinProcess;

// Page 1's ink: the canvas holds the page's white and the text's dark in its top eighth.
const inkScript = (find: string) => `const inked = () => new Promise((resolve) => {
  const look = () => {
    const canvas = ${find};
    const context = canvas && canvas.width > 0 ? canvas.getContext("2d") : null;
    const pixels = context?.getImageData(0, 0, canvas.width, Math.ceil(canvas.height / 8)).data;
    let white = false, dark = false;
    for (let i = 0; pixels && i < pixels.length && !(white && dark); i += 4) {
      if (pixels[i + 3] < 250) continue;
      if (pixels[i] > 240 && pixels[i + 1] > 240 && pixels[i + 2] > 240) white = true;
      else if (pixels[i] < 128 && pixels[i + 1] < 128 && pixels[i + 2] < 128) dark = true;
    }
    if (white && dark) resolve(); else requestAnimationFrame(look);
  };
  look();
});`;

/** From the press on the detail pane's "Preview" to page 1's ink, in ms. */
const previewToInk = (host: DriverSession) =>
  host.executeAsync<number>(
    `const done = arguments[0];
     ${inkScript("document.querySelector('.preview-modal .preview-pages canvas')")}
     const button = [...document.querySelectorAll(".doc-detail button")].find((b) => b.textContent.trim() === "Preview");
     const started = performance.now();
     button.click();
     inked().then(() => done(performance.now() - started));`,
  );

const closePreview = async (host: DriverSession) => {
  await host.execute(`document.querySelector('.preview-modal button[aria-label="Close"]').click(); return true;`);
  await until(() => present(host, "!document.querySelector('.preview-modal')"), "the preview closed");
};

async function hostRound(mode: Mode, cold: number[], warm: number[]): Promise<void> {
  const host = await DriverSession.start(automationBinary, { command: ["env"], env: environment(mode) });
  try {
    await host.setRect({ width: 1280, height: 800 });
    await signedInWorkspace(host, standin.signIn.username, standin.signIn.password);
    await pressByText(host, "button", "I have read this");
    await openLibrary(host);
    if (!(await present(host, `!!${rowOf(FILE_NAME)}`))) await dropPdf(host, FILE_NAME, readFileSync(join(out, BENCH_FILE)));
    await selectDocument(host, FILE_NAME);
    await new Promise((r) => setTimeout(r, 500));
    cold.push(await previewToInk(host));
    for (let n = 0; n < warmOpenings; n++) {
      await closePreview(host);
      await new Promise((r) => setTimeout(r, 300));
      warm.push(await previewToInk(host));
    }
  } finally {
    await host.close();
  }
}

async function bareRound(mode: Mode, cold: number[], warm: number[]): Promise<void> {
  const bare = await DriverSession.start(bareBinary, { command: ["env"], env: environment(mode) }, { args: [out] });
  try {
    await bare.setRect({ width: 1280, height: 800 });
    await bare.navigate("zarim://localhost/minimal.html");
    await until(() => present(bare, "window.benchOpening !== undefined"), "the renderer's page");
    const open = () => bare.executeAsync<number>("const done = arguments[0]; window.benchOpening.open().then(done);");
    cold.push(await open());
    for (let n = 0; n < warmOpenings; n++) {
      await bare.executeAsync("const done = arguments[0]; window.benchOpening.close().then(() => done(null));");
      await new Promise((r) => setTimeout(r, 300));
      warm.push(await open());
    }
  } finally {
    await bare.close();
  }
}

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  await buildPdfOpeningPages(out, "zarim://localhost");
  standin = await startStandinProcess({ port });
});

afterAll(async () => {
  await standin?.stop();
});

test("a 75-page PDF's first page in the host's preview and with the renderer alone in a bare view", { timeout: 30 * 60_000 }, async () => {
  for (const mode of smoke ? modes.slice(0, 1) : modes) {
    const times = { host: { cold: [] as number[], warm: [] as number[] }, bare: { cold: [] as number[], warm: [] as number[] } };
    for (let round = 0; round < rounds; round++) {
      const sides = [() => hostRound(mode, times.host.cold, times.host.warm), () => bareRound(mode, times.bare.cold, times.bare.warm)];
      for (const side of round % 2 ? sides.reverse() : sides) await side();
    }
    report(`PDF in the desktop host, first page of 75, cold, ${mode}, vs the renderer alone in a bare view`, times.host.cold, times.bare.cold, "ms");
    report(`PDF in the desktop host, first page of 75, warm, ${mode}, vs the renderer alone in a bare view`, times.host.warm, times.bare.warm, "ms");
  }
});
