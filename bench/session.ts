// Sign-in to the painted first screen, its mailboxes in the side bar and its content shown (the
// cold first one of a program just started with nothing kept in the keyring, and one after a
// sign-out) and a folder switch: the desktop host against the browser build served by the same
// stand-in in a plain WebKitGTK browser, rounds interleaved and alternating which goes first.
// Also counts the keyring calls the host makes for each. Runs under scripts/with-session (bench/session.sh).
//   tsx bench/session.ts [--smoke]
import { spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { firstOf } from "../e2e/support/desktopSignIn.js";
import { forgetKeptSessions } from "../e2e/support/keptSessions.js";
import { automationBinary, frontendDist } from "../e2e/support/paths.js";
import { startStandinProcess } from "../e2e/support/standin.js";
import { DriverSession } from "../e2e/support/webdriver.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const ROUNDS = smoke ? 1 : 7;
const SWITCHES = smoke ? 1 : 4;
// How long the first screen's loads are given to settle after a sign-in.
const SETTLE = smoke ? 300 : 1500;
const browserBinary = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
// The build's backend origin: the stand-in serves the browser build there too.
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** Counts the host's Secret Service calls: lookups (each read and each removal makes one) and writes. */
function keyringCalls(): { count: () => Promise<{ lookups: number; writes: number }>; stop: () => void } {
  const monitor = spawn("dbus-monitor", ["--session", "type='method_call',member='SearchItems'", "type='method_call',member='CreateItem'"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const seen = { lookups: 0, writes: 0 };
  createInterface({ input: monitor.stdout }).on("line", (line) => {
    if (line.includes("member=SearchItems")) seen.lookups++;
    if (line.includes("member=CreateItem")) seen.writes++;
  });
  return {
    // The monitor prints a little after the call: let it catch up first.
    count: async () => {
      await pause(300);
      return { ...seen };
    },
    stop: () => monitor.kill(),
  };
}

// Scripts run in the page; each ends when the frame after the change has been painted.
const painted = "const painted = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));";
const waitFor = `const waitFor = (ready, what) => new Promise((resolve, reject) => {
  if (ready()) return resolve();
  const timer = setTimeout(() => { observer.disconnect(); reject(new Error("timed out: " + what)); }, 20000);
  const observer = new MutationObserver(() => { if (ready()) { clearTimeout(timer); observer.disconnect(); resolve(); } });
  observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
});`;

// The first screen is painted once the side bar lists a mailbox and the view shows its content:
// Home's links, or the mail list's rows.
const FIRST_SCREEN = ".sidebar .mailbox-list .mailbox-row:not(.mailbox-add)";
const FIRST_CONTENT = ".home-link, .pane-list .message-row";

async function signInTime(session: DriverSession, username: string, password: string): Promise<number> {
  return session.executeAsync<number>(
    `const [username, password, done] = arguments;
     ${painted} ${waitFor}
     const set = (input, value) => {
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
       input.dispatchEvent(new Event("input", { bubbles: true }));
     };
     set(document.querySelector("form input:not([type=password])"), username);
     set(document.querySelector("form input[type=password]"), password);
     const start = performance.now();
     document.querySelector("form button[type=submit]").click();
     waitFor(() => document.querySelector(${JSON.stringify(FIRST_SCREEN)}) && document.querySelector(${JSON.stringify(FIRST_CONTENT)}), "the first screen")
       .then(painted).then(() => done(performance.now() - start), (e) => done(-1));`,
    [username, password],
  );
}

// From a click on a favourite folder until its list, with other rows than before, is painted.
async function switchTime(session: DriverSession, label: string): Promise<number> {
  return session.executeAsync<number>(
    `const [label, done] = arguments;
     ${painted} ${waitFor}
     const first = () => document.querySelector(".pane-list .message-row")?.textContent ?? "";
     const before = first();
     const button = document.querySelector('.fav-icon[aria-label="' + label + '"]');
     const start = performance.now();
     button.click();
     waitFor(() => button.classList.contains("is-active") && !document.querySelector(".pane-list .skeleton-list") && first() !== "" && first() !== before, label)
       .then(painted).then(() => done(performance.now() - start), () => done(-1));`,
    [label],
  );
}

async function signOut(session: DriverSession): Promise<void> {
  await session.execute(`document.querySelector(".appbar-account").click();`);
  await session.executeAsync(
    `const done = arguments[0];
     const look = () => { const item = [...document.querySelectorAll('.menu-popover [role=menuitem]')].find((b) => b.textContent.trim() === "Sign out"); item ? (item.click(), done()) : setTimeout(look, 50); };
     look();`,
  );
  await firstOf(session, ["form input[type=password]"]);
}

interface Client {
  name: string;
  start: () => Promise<DriverSession>;
  cold: number[];
  signIn: number[];
  switches: number[];
}

const standin = await startStandinProcess({ port, dist: frontendDist });
const keyring = keyringCalls();
const clients: Client[] = [
  { name: "Zarim", start: () => DriverSession.start(automationBinary), cold: [], signIn: [], switches: [] },
  {
    name: "browser",
    start: async () => {
      const session = await DriverSession.start(browserBinary, undefined, { args: ["--automation"], acceptInsecureCerts: true });
      await session.navigate(`${standin.origin}/`);
      return session;
    },
    cold: [],
    signIn: [],
    switches: [],
  },
];
const counts = { signIn: [] as string[], switches: [] as string[] };
const delta = (a: { lookups: number; writes: number }, b: { lookups: number; writes: number }) => `${b.lookups - a.lookups}/${b.writes - a.writes}`;

/** A sign-in from the form, timed into `into`; the first screen's loads are let settle after it. */
async function timedSignIn(client: Client, session: DriverSession, into: number[]): Promise<void> {
  if ((await firstOf(session, [".workspace-pane", "form input[type=password]"])) === ".workspace-pane") await signOut(session);
  // The form is drawn before the session check behind it has settled.
  await pause(500);
  const before = await keyring.count();
  const time = await signInTime(session, standin.signIn.username, standin.signIn.password);
  if (time < 0) throw new Error(`${client.name}: sign-in did not finish`);
  into.push(time);
  if (client === clients[0] && into === client.signIn) counts.signIn.push(delta(before, await keyring.count()));
  await pause(SETTLE);
  await submitDisclosure(session);
}

// Each round starts both programs afresh with nothing kept in the keyring, so its first sign-in is
// a cold one (a program just started, on the sign-in form, nothing of the front-end run yet); then
// a sign-in again after signing out, and the folder switches. Rounds alternate which program goes
// first.
let open: DriverSession | null = null;
try {
  for (let round = 0; round < ROUNDS; round++) {
    for (const client of round % 2 ? [...clients].reverse() : clients) {
      forgetKeptSessions();
      open = await client.start().catch((failure: unknown) => {
        throw new Error(`${client.name} did not start: ${failure instanceof Error ? failure.message : String(failure)}`);
      });
      const session = open;
      await session.setRect({ width: 1280, height: 800 });
      await timedSignIn(client, session, client.cold);
      await timedSignIn(client, session, client.signIn);
      // Open the inbox once before the timed switches.
      if ((await switchTime(session, "Inbox")) < 0) await switchTime(session, "Sent");
      await pause(300);
      for (let i = 0; i < SWITCHES; i++) {
        const start = await keyring.count();
        const time = await switchTime(session, i % 2 ? "Inbox" : "Sent");
        if (time < 0) throw new Error(`${client.name}: the folder switch did not finish`);
        client.switches.push(time);
        if (client === clients[0]) counts.switches.push(delta(start, await keyring.count()));
        await pause(300);
      }
      await session.close();
      open = null;
    }
  }
} finally {
  keyring.stop();
  await open?.close();
  await standin.stop();
}

async function submitDisclosure(session: DriverSession): Promise<void> {
  await session.execute(
    `const button = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "I have read this");
     button?.click();`,
  );
}

const [zarim, browser] = clients;
if (!zarim || !browser) throw new Error("no clients");
report("sign-in to the painted first screen, cold first, empty keyring", zarim.cold, browser.cold, "ms");
report("sign-in to the painted first screen, after a sign-out", zarim.signIn, browser.signIn, "ms");
report("folder switch", zarim.switches, browser.switches, "ms");
console.log(`the host's keyring lookups/writes: per sign-in ${counts.signIn.join(", ")}; per folder switch ${counts.switches.join(", ")}`);
