// Prints, in Chromium, the time from pressing "Sign in" to the side bar's first mailbox row, with
// the stand-in seeded with the large demo (20,000 messages) beside the same with the small demo,
// in interleaved rounds that alternate which goes first. Each stand-in runs in a process of its
// own, as `scripts/run` starts it, so its work never holds up the page's module server. Every
// sign-in is a cold first one: a fresh browser profile, so no offline copy and no cached session.
//   npm run sidebar-sign-in -w bench [-- --smoke]   (--smoke: one round)
import type { Browser } from "playwright-core";
import { launchChromium } from "../e2e/support/chromium.js";
import { startFrontendDev } from "../e2e/support/frontendDev.js";
import { startStandinProcess, type StandinProcess } from "../e2e/support/standin.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const rounds = smoke ? 1 : 7;
// A sign-in that shows no mailbox within this long has failed.
const patience = 120_000;

interface Demo {
  name: "large" | "small";
  standin: StandinProcess;
  url: string;
  close: () => Promise<void>;
  times: number[];
}

async function startDemo(name: Demo["name"]): Promise<Demo> {
  const standin = await startStandinProcess({ large: name === "large" });
  const frontend = await startFrontendDev(standin.origin);
  return {
    name,
    standin,
    url: frontend.url,
    close: async () => {
      await frontend.server.close();
      await standin.stop();
    },
    times: [],
  };
}

/** One cold sign-in: the time from the press on "Sign in" to the first mailbox row in the side bar. */
async function signInToMailboxes(browser: Browser, demo: Demo): Promise<number> {
  // Each sign-in starts from the seed, so the rounds see the same mail and the same sync states.
  await demo.standin.control("/reset");
  const context = await browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
  try {
    const page = await context.newPage();
    await page.goto(demo.url);
    await page.getByLabel("Username").fill(demo.standin.signIn.username);
    await page.getByLabel("Password", { exact: true }).fill(demo.standin.signIn.password);
    // The watch is set before the press, in the page, so the time is the page's own.
    const shown = page.evaluate(
      `new Promise((resolve, reject) => {
        const form = document.querySelector("form");
        let started = 0;
        form.addEventListener("submit", () => (started = performance.now()), { capture: true, once: true });
        // The list always holds "All inboxes" and the outbox; a third row is a mailbox.
        const found = () => document.querySelectorAll(".sidebar .mailbox-list .mailbox-row:not(.mailbox-add)").length > 2;
        const watch = new MutationObserver(() => {
          if (!started || !found()) return;
          watch.disconnect();
          requestAnimationFrame(() => resolve(performance.now() - started));
        });
        watch.observe(document.body, { childList: true, subtree: true });
        setTimeout(() => reject(new Error("no mailbox in the side bar")), ${patience});
      })`,
    ) as Promise<number>;
    await page.getByRole("button", { name: "Sign in" }).click();
    return await shown;
  } finally {
    await context.close();
  }
}

const demos = await Promise.all([startDemo("large"), startDemo("small")]);
const browser = await launchChromium();
try {
  // One sign-in each first, not counted: the module server prepares the front-end on its first load.
  for (const demo of demos) await signInToMailboxes(browser, demo);
  for (let r = 0; r < rounds; r++) {
    for (const demo of r % 2 === 0 ? demos : [...demos].reverse()) demo.times.push(await signInToMailboxes(browser, demo));
  }
  const [large, small] = demos as [Demo, Demo];
  report("sign-in to the side bar's mailboxes, large vs small demo", large.times, small.times, "ms");
} finally {
  await browser.close();
  await Promise.all(demos.map((demo) => demo.close()));
}
