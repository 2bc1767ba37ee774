// Prints, for the 75-page PDF in Chromium: the file preview's time to its first painted page and
// the canvas memory it holds after scrolling to the end, beside the renderer drawing every page
// into a canvas of its own in the same run; then the template field finder's time per page.
import type { Page } from "playwright-core";
import { launchChromium } from "../e2e/support/chromium.js";
import { startFrontendDev } from "../e2e/support/frontendDev.js";
import { makeLongPdf } from "../frontend/documents/testing/pdfFixtures.js";

const bytes = Buffer.from(await makeLongPdf(75)).toString("base64");
const frontend = await startFrontendDev("https://127.0.0.1:1");
const browser = await launchChromium();
const mib = (n: number) => `${(n / 1024 / 1024).toFixed(1)} MiB`;

let open: Page | null = null;

async function freshPage(): Promise<Page> {
  await open?.close();
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(frontend.url);
  await page.evaluate(`window.benchBytes = Uint8Array.from(atob(${JSON.stringify(bytes)}), (c) => c.charCodeAt(0))`);
  await page.evaluate(`import("/documents/testing/benchPages.ts").then((m) => { window.bench = m; })`);
  await page.evaluate(`import("/documents/testing/mountPreview.tsx").then((m) => { window.mount = m; })`);
  open = page;
  return page;
}

async function heap(page: Page): Promise<number> {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = (await cdp.send("Runtime.getHeapUsage")) as { usedSize: number };
  return usedSize;
}

async function preview(page: Page, inline = false) {
  const firstMs = await page.evaluate(`new Promise((resolve) => {
    const started = performance.now();
    window.mount.mountPreview({ filename: "Clauses.pdf", mimeType: "application/pdf", bytes: window.benchBytes, inline: ${inline} });
    const drawn = () => {
      const canvas = document.querySelector('.pdf-page[data-page="1"] canvas');
      // Text is dark pixels beside the page's white: a canvas not drawn yet is transparent or black.
      const pixels = canvas && canvas.width > 0 ? canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height / 8).data : [];
      let white = false, dark = false;
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i + 3] < 250) continue;
        if (pixels[i] > 240 && pixels[i + 1] > 240 && pixels[i + 2] > 240) white = true;
        else if (pixels[i] < 128 && pixels[i + 1] < 128 && pixels[i + 2] < 128) dark = true;
      }
      const ink = white && dark;
      if (ink) resolve(performance.now() - started); else requestAnimationFrame(drawn);
    };
    drawn();
  })`);
  await page.evaluate(`new Promise((resolve) => {
    const scroller = document.querySelector(".preview-scroll");
    const step = () => {
      scroller.scrollTop = scroller.scrollHeight;
      const last = document.querySelector('.pdf-page[data-page="60"] canvas');
      if (last && last.width > 0) setTimeout(resolve, 1500); else setTimeout(step, 100);
    };
    step();
  })`);
  return { firstMs: firstMs as number, canvas: (await page.evaluate("window.bench.canvasBytes()")) as number, heap: await heap(page) };
}

async function baseline(page: Page) {
  const times = (await page.evaluate("window.bench.drawEveryPage(window.benchBytes, 1.35)")) as { firstMs: number; allMs: number };
  return { ...times, canvas: (await page.evaluate("window.bench.canvasBytes()")) as number, heap: await heap(page) };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;

try {
  // A first round warms the dev server's transforms; then three rounds of each, alternating.
  await preview(await freshPage());
  const shown: Awaited<ReturnType<typeof preview>>[] = [];
  const inline: Awaited<ReturnType<typeof preview>>[] = [];
  const plain: Awaited<ReturnType<typeof baseline>>[] = [];
  for (let round = 0; round < 3; round += 1) {
    shown.push(await preview(await freshPage()));
    inline.push(await preview(await freshPage(), true));
    plain.push(await baseline(await freshPage()));
  }
  const of = <T>(list: T[], pick: (t: T) => number) => median(list.map(pick));
  console.log("medians of three rounds");
  console.log(`preview, first page painted       ${of(shown, (s) => s.firstMs).toFixed(0)} ms   (every page at once: ${of(plain, (p) => p.firstMs).toFixed(0)} ms, all 75 in ${of(plain, (p) => p.allMs).toFixed(0)} ms)`);
  // Without a graphics processor the modal's blurred backdrop is painted in software while the
  // document opens; the inline preview shows what the reader and the drawing take by themselves.
  console.log(`inline preview, first page        ${of(inline, (s) => s.firstMs).toFixed(0)} ms`);
  console.log(`canvas memory after the last page ${mib(of(shown, (s) => s.canvas))}   (every page at once: ${mib(of(plain, (p) => p.canvas))})`);
  console.log(`script heap after the last page   ${mib(of(shown, (s) => s.heap))}   (every page at once: ${mib(of(plain, (p) => p.heap))})`);
  const finder = (await (await freshPage()).evaluate("window.bench.findOnEveryPage(window.benchBytes)")) as { pages: number; msPerPage: number; boxes: number };
  console.log(`template field finder             ${finder.msPerPage.toFixed(1)} ms per page over ${finder.pages} pages (${finder.boxes} boxes)`);
} finally {
  await browser.close();
  await frontend.server.close();
}
