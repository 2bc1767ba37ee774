import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { ApiClient } from "../../core/api/index.js";
import { createFakeHost, type FakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { useMailStore } from "../../core/stores/index.js";
import { demoIds, fakeClock } from "../../core/stores/testing/standinStores.js";
import { routeWindowApi } from "../../core/stores/testing/windowApi.js";
import type { MailConnector } from "../../../standin/src/state/books.js";
import { ConnectMailboxDialog } from "./ConnectMailboxDialog.js";
import { NO_CONNECTOR, TEST_DEADLINE_MS, TEST_POLL_MS, TEST_TOO_SLOW } from "./connectionTest.js";
import { SIGN_IN_DEADLINE_MS, SIGN_IN_POLL_MS, SIGN_IN_TIMED_OUT } from "./providerSignIn.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

// The dialog against the stand-in, with the window's REST client pointed at it and the clock
// faked: the stand-in runs in this process, so its idea of "now" moves with the test's.

/** Operations a test answers itself instead of the stand-in. */
let overrides: Partial<Record<keyof ApiClient, unknown>> = {};

// The stand-in reads Date at each call, so its time is the faked one.
const rig = screenRig({ standin: { clock: () => Date.now() }, each: "api" });
let host: FakeHost;
let opened: string[];

beforeEach(() => {
  overrides = {};
  const api = rig.context.api;
  routeWindowApi(new Proxy(api, { get: (target, name) => overrides[name as keyof ApiClient] ?? Reflect.get(target, name) }));
  useMailStore.getState().reset();
  opened = [];
  host = createFakeHost();
  host.handle("plugin:opener|open_url", ({ url }) => void opened.push(String(url)));
  host.install();
  vi.useFakeTimers(fakeClock);
});
afterEach(() => {
  cleanup();
  host.uninstall();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const controls = () => rig.harness.standin.controls;
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const field = (label: string | RegExp) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string | RegExp, value: string) => fireEvent.change(field(label), { target: { value } });
/** The password field, whose label also carries its note. */
const passwordLabel = /^(App password|Password)Stored encrypted/;
const dialogOpen = () => useMailStore.getState().connectDialogOpen;
const alertText = () => screen.queryByRole("alert")?.textContent ?? null;

/** Lets every request under way reach the stand-in and come back, then lets React catch up. */
const settled = () => answered(rig, "the stand-in's answers");

/** Moves the clock on, running the timers due, and lets what they asked come back. */
async function tick(ms: number) {
  await act(() => vi.advanceTimersByTimeAsync(ms));
  await settled();
}

/** Moves the clock past a deadline without running timers, as a long wait would. */
const jump = (ms: number) => vi.setSystemTime(Date.now() + ms);

function Frame() {
  const open = useMailStore((store) => store.connectDialogOpen);
  return open ? <ConnectMailboxDialog /> : null;
}

/** The main window with the dialog opened, once the provider status has come in. */
async function openDialog() {
  render(<Frame />);
  act(() => useMailStore.getState().openConnectDialog(true));
  await settled();
}

const card = (title: string) => button(new RegExp(title));

async function fillForm(values: { address?: string; password?: string } = {}) {
  type("Mailbox address", values.address ?? "desk@fjord.example");
  type(passwordLabel, values.password ?? "s3cret-app-pass");
}

describe("the chooser", () => {
  test("cards wait for the provider status; an unanswered status offers app passwords", async () => {
    render(<Frame />);
    act(() => useMailStore.getState().openConnectDialog(true));
    expect(screen.getAllByRole("button").filter((b) => b.classList.contains("provider-card")).map((b) => (b as HTMLButtonElement).disabled)).toEqual([true, true, true]);
    await settled();
    expect(card("Gmail").disabled).toBe(false);
    cleanup();

    controls().addFault({ op: "oauthProviders", kind: "status", status: 500, envelope: null });
    await openDialog();
    expect([card("Gmail").textContent, card("Microsoft").textContent]).toEqual([
      "GGmail / Google WorkspaceConnect with an app password. Google sign-in is not set up here yet.App password",
      "MMicrosoft 365 / OutlookConnect with an app password. Microsoft sign-in is not set up here yet.App password",
    ]);
  });

  test("a provider with sign-in set up is one click", async () => {
    controls().configureOauth("GMAIL", { configured: true, reason: "ignored while configured" });
    await openDialog();
    expect(card("Gmail").textContent).toBe("GGmail / Google WorkspaceSign in with Google. Nothing to configure.One click");
    expect(card("Microsoft").textContent).toContain("App password");
  });
});

describe("provider sign-in", () => {
  beforeEach(() => controls().configureOauth("GMAIL", { configured: true, reason: "shown only on the form" }));

  async function startSignIn(choice?: string) {
    await openDialog();
    fireEvent.click(card("Gmail"));
    if (choice) fireEvent.click(screen.getByRole("radio", { name: new RegExp(choice) }));
    fireEvent.click(button("Continue with Gmail"));
    await settled();
  }

  const visitConsent = async (query = "") => {
    const page = await rig.harness.fetch(`${opened[0]}${query}`);
    expect(page.status).toBe(200);
  };

  test("opens the browser, waits through a failed status request, and connects", async () => {
    await startSignIn("Full history");
    expect(opened).toHaveLength(1);
    expect(screen.queryByText("shown only on the form")).toBeNull();
    expect([button(/Waiting for your browser…/).disabled]).toEqual([true]);
    controls().addFault({ op: "oauthStatus", kind: "status", status: 503, envelope: null, times: 1 });
    await tick(SIGN_IN_POLL_MS);
    await tick(SIGN_IN_POLL_MS);
    expect(alertText()).toBeNull();
    await visitConsent();
    await tick(SIGN_IN_POLL_MS);
    expect(screen.getByText(/is connected/).textContent).toBe(" lhf-mira@gmail.example is connected. Zarim has started indexing it.");
    const mailboxId = useMailStore.getState().mailboxes.find((mb) => mb.address === "lhf-mira@gmail.example")?.id;
    expect(mailboxId).toBeDefined();
    expect([rig.callsOf("oauthStatus").length, rig.callsOf("setAiWindow"), rig.callsOf("syncMailbox")]).toEqual([3, [[mailboxId, null]], [[mailboxId]]]);
    fireEvent.click(button("Done"));
    expect(dialogOpen()).toBe(false);
  });

  test.each([
    {
      name: "consent refused at the provider",
      run: async () => {
        await startSignIn();
        await visitConsent("&error=access_denied");
        await tick(SIGN_IN_POLL_MS);
      },
      shown: "The sign-in was cancelled at the provider",
    },
    {
      name: "no outcome within five minutes",
      run: async () => {
        await startSignIn();
        await tick(SIGN_IN_POLL_MS);
        jump(SIGN_IN_DEADLINE_MS);
        await tick(SIGN_IN_POLL_MS);
      },
      shown: SIGN_IN_TIMED_OUT,
    },
    {
      name: "the start refused",
      run: async () => {
        controls().addFault({ op: "startOauth", kind: "status", status: 409, envelope: { code: "OAUTH_NOT_CONFIGURED", message: "Provider sign-in is not set up on this server" } });
        await startSignIn();
      },
      shown: "Provider sign-in is not set up on this server",
    },
    {
      name: "a start without a message",
      run: async () => {
        overrides.startOauth = () => Promise.reject(new Error(""));
        await startSignIn();
      },
      shown: "Could not start that sign-in",
    },
    {
      name: "the opener refusing the address",
      run: async () => {
        host.handle("plugin:opener|open_url", () => {
          throw "Not allowed to open url";
        });
        await startSignIn();
      },
      shown: "Not allowed to open url",
    },
  ])("$name shows $shown and lets the member try again", async ({ run, shown }) => {
    await run();
    expect(alertText()).toBe(shown);
    expect(button("Continue with Gmail").disabled).toBe(false);
    expect(rig.callsOf("setAiWindow")).toEqual([]);
  });

  test.each([
    { name: "Decide later sets no AI window", choice: "Decide later", withoutMailbox: false, windows: 0, syncs: 1 },
    { name: "a completion without a mailbox sets nothing up", choice: undefined, withoutMailbox: true, windows: 0, syncs: 0 },
  ])("$name but reloads the mailboxes", async ({ choice, withoutMailbox, windows, syncs }) => {
    if (withoutMailbox) overrides.oauthStatus = async () => ({ done: true, address: null });
    await startSignIn(choice);
    if (!withoutMailbox) await visitConsent();
    const reloads = rig.callsOf("mailBootstrap").length;
    await tick(SIGN_IN_POLL_MS);
    await settled();
    expect(screen.getByText(/is connected/).textContent).toContain(withoutMailbox ? "The mailbox is connected." : "lhf-mira@gmail.example is connected.");
    expect([rig.callsOf("setAiWindow").length, rig.callsOf("syncMailbox").length, rig.callsOf("mailBootstrap").length - reloads]).toEqual([windows, syncs, 1]);
  });

  test("closing does not stop the wait: a sign-in that completes still sets up the mailbox", async () => {
    await startSignIn();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(dialogOpen()).toBe(false);
    await visitConsent();
    await tick(SIGN_IN_POLL_MS);
    const mailboxId = useMailStore.getState().mailboxes.find((mb) => mb.address === "lhf-mira@gmail.example")?.id;
    expect([rig.callsOf("setAiWindow"), rig.callsOf("syncMailbox")]).toEqual([[[mailboxId, 90]], [[mailboxId]]]);

    const asked = rig.callsOf("oauthProviders").length;
    act(() => useMailStore.getState().openConnectDialog(true));
    await settled();
    expect([rig.callsOf("oauthProviders").length - asked, screen.queryByText(/is connected/)]).toEqual([1, null]);
    expect(card("Gmail")).toBeTruthy();
  });
});

describe("the server settings form", () => {
  test("Google without sign-in: its servers, its help and an app password, sent as IMAP", async () => {
    await openDialog();
    fireEvent.click(card("Gmail"));
    expect(screen.getByText("Provider sign-in is not set up on this server; connect the mailbox with its IMAP settings").className).toBe("muted small notice-line");
    expect(within(document.querySelector(".help-panel") as HTMLElement).getAllByRole("listitem").map((li) => li.textContent)).toEqual([
      "Turn on 2-Step Verification for the account",
      "Open myaccount.google.com/apppasswords",
      "Create a password named Zarim and paste the 16 characters below",
    ]);
    fireEvent.click(button("Open myaccount.google.com"));
    await settled();
    expect(opened).toEqual(["https://myaccount.google.com/apppasswords"]);
    expect([screen.queryByLabelText("Host"), field(passwordLabel).labels?.[0]?.firstChild?.textContent]).toEqual([null, "App password"]);
    expect(button("Connect").disabled).toBe(true);

    await fillForm();
    fireEvent.click(screen.getByRole("radio", { name: /Last year/ }));
    fireEvent.click(button("Connect"));
    expect(button(/Connecting…/).disabled).toBe(true);
    await settled();
    const mailbox = useMailStore.getState().mailboxes.find((mb) => mb.address === "desk@fjord.example");
    expect(mailbox).toMatchObject({ displayName: "desk", provider: "IMAP", kind: "SHARED" });
    expect(rig.callsOf("connectMailbox")[0]?.[0]).toMatchObject({ provider: "IMAP", imap: { imapHost: "imap.gmail.com", smtpHost: "smtp.gmail.com", smtpPort: 465, smtpSecure: true } });
    expect([rig.callsOf("setAiWindow"), rig.callsOf("syncMailbox"), dialogOpen()]).toEqual([[[mailbox?.id, 365]], [[mailbox?.id]], false]);
  });

  test("presets, security and a separate sending sign-in follow the form's rules", async () => {
    await openDialog();
    fireEvent.click(card("Any other provider"));
    fireEvent.change(screen.getByLabelText("Who hosts this mailbox?"), { target: { value: "yahoo" } });
    expect(screen.getByText("Needs an app password from account security.")).toBeTruthy();
    const [imapHost, smtpHost] = screen.getAllByLabelText("Host") as HTMLInputElement[];
    const [, smtpPort] = screen.getAllByLabelText("Port") as HTMLInputElement[];
    expect([imapHost?.value, smtpHost?.value, smtpPort?.value]).toEqual(["imap.mail.yahoo.com", "smtp.mail.yahoo.com", "465"]);

    fireEvent.change(screen.getAllByLabelText("Security")[1] as HTMLElement, { target: { value: "NONE" } });
    expect([smtpPort?.value, document.querySelector(".warn-line")?.textContent]).toEqual(["25", "Passwords travel unprotected on this setting. Use it only for a mail server inside your own network."]);

    type("Mailbox address", "desk@fjord.example");
    fireEvent.click(screen.getByRole("checkbox", { name: "Sending uses a different sign-in" }));
    expect(field("SMTP username").placeholder).toBe("desk@fjord.example");
    fireEvent.click(button("Hide server settings"));
    expect(screen.queryByLabelText("SMTP username")).toBeNull();
  });

  test("going back drops what the form held", async () => {
    await openDialog();
    fireEvent.click(card("Any other provider"));
    type("Mailbox address", "desk@fjord.example");
    fireEvent.click(button("Back"));
    fireEvent.click(card("Any other provider"));
    expect(field("Mailbox address").value).toBe("");
  });

  async function imapForm(hosts: { imap?: string; smtp?: string } = {}) {
    await openDialog();
    fireEvent.click(card("Any other provider"));
    await fillForm();
    const [imapHost, smtpHost] = screen.getAllByLabelText("Host");
    fireEvent.change(imapHost as HTMLElement, { target: { value: hosts.imap ?? "imap.fjord.example" } });
    if (hosts.smtp) fireEvent.change(smtpHost as HTMLElement, { target: { value: hosts.smtp } });
  }

  const resultLines = () => [...document.querySelectorAll(".test-result > p")].map((line) => [line.className, line.textContent]);

  test.each([
    { name: "both sides work", connector: "answers", smtp: undefined, wait: 2 * TEST_POLL_MS, lines: [["is-ok", "Reading mail works"], ["is-ok", "Sending mail works"]], error: null },
    {
      name: "sending fails",
      connector: "answers",
      smtp: "smtp.nowhere.invalid",
      wait: 2 * TEST_POLL_MS,
      lines: [["is-ok", "Reading mail works"], ["is-bad", "Sending mail failed — The server smtp.nowhere.invalid could not be found"]],
      error: null,
    },
    { name: "no connector takes it", connector: "absent", smtp: undefined, wait: TEST_DEADLINE_MS / 2, lines: [], error: NO_CONNECTOR },
    { name: "the connector never answers", connector: "stalls", smtp: undefined, wait: TEST_DEADLINE_MS + TEST_POLL_MS, lines: [], error: TEST_TOO_SLOW },
  ] as const)("a connection test where $name", async ({ connector, smtp, wait, lines, error }) => {
    controls().setMailConnector(connector as MailConnector);
    await imapForm({ smtp });
    fireEvent.click(button("Test connection"));
    await settled();
    expect(button("Testing…").disabled).toBe(true);
    await tick(TEST_POLL_MS);
    expect(resultLines()).toEqual([]);
    jump(wait - 2 * TEST_POLL_MS);
    await tick(TEST_POLL_MS);
    expect([resultLines(), alertText()]).toEqual([lines, error]);
    expect([button("Test connection").disabled, button("Connect").disabled]).toEqual([false, false]);
  });

  test("a refused test request shows the server's message", async () => {
    controls().addFault({ op: "testMailbox", kind: "status", status: 422, envelope: { code: "VALIDATION_FAILED", message: "imapPort must be at most 65535" } });
    await imapForm();
    fireEvent.click(button("Test connection"));
    await settled();
    expect(alertText()).toBe("imapPort must be at most 65535");
  });

  test.each([
    { by: "the form's own check", input: 0, port: "70000", fault: null, text: "IMAP port: at most 65535" },
    { by: "the server", input: 1, port: "993", fault: { path: "imap.smtpHost", message: "no such host" }, text: "SMTP host: no such host" },
  ])("a connection refused by $by marks the server field it names, described by the refusal and focused", async ({ input, port, fault, text }) => {
    if (fault) {
      const envelope = { code: "VALIDATION_FAILED", message: text, details: { issues: [{ ...fault, code: "custom" }] } };
      controls().addFault({ op: "connectMailbox", kind: "status", status: 422, envelope, times: 1 });
    }
    await imapForm();
    fireEvent.change(screen.getAllByLabelText("Port")[0] as HTMLElement, { target: { value: port } });
    fireEvent.click(button("Connect"));
    await settled();
    const alert = screen.getByRole("alert");
    const marked = screen.getAllByRole("dialog")[0]?.querySelectorAll("[aria-invalid='true']") ?? [];
    const named = (input === 0 ? screen.getAllByLabelText("Port") : screen.getAllByLabelText("Host"))[input];
    expect([alert.textContent, marked.length, named?.getAttribute("aria-describedby")]).toEqual([text, 1, alert.id]);
    expect(document.activeElement).toBe(named);
    expect(rig.callsOf("connectMailbox")).toHaveLength(fault ? 1 : 0);
  });

  test("a refused connection keeps the form, and the password goes nowhere but the request", async () => {
    const console = [vi.spyOn(globalThis.console, "warn"), vi.spyOn(globalThis.console, "error"), vi.spyOn(globalThis.console, "log")];
    const taken = rig.harness.standin.state.world.mailboxes.find((mb) => mb.organizationId === demoIds.organization)?.address ?? "";
    await openDialog();
    fireEvent.click(card("Any other provider"));
    await fillForm({ address: taken, password: "never-kept-pw" });
    fireEvent.change(screen.getAllByLabelText("Host")[0] as HTMLElement, { target: { value: "imap.fjord.example" } });
    fireEvent.click(button("Connect"));
    await settled();
    expect([alertText(), dialogOpen(), field("Mailbox address").value, button("Connect").disabled]).toEqual(["That mailbox is already connected", true, taken, false]);
    expect(rig.callsOf("connectMailbox")[0]?.[0]).toMatchObject({ imap: { password: "never-kept-pw" } });
    const written = JSON.stringify([console.map((spy) => spy.mock.calls), { ...localStorage }, { ...sessionStorage }, useMailStore.getState()]);
    expect(written.includes("never-kept-pw")).toBe(false);
  });
});

describe("closing", () => {
  test("a connection that ends after the dialog was closed and opened again leaves the new one alone", async () => {
    await openDialog();
    fireEvent.click(card("Any other provider"));
    await fillForm();
    fireEvent.change(screen.getAllByLabelText("Host")[0] as HTMLElement, { target: { value: "imap.fjord.example" } });
    fireEvent.click(button("Connect"));
    fireEvent.click(button("Close"));
    act(() => useMailStore.getState().openConnectDialog(true));
    await settled();
    const mailbox = useMailStore.getState().mailboxes.find((mb) => mb.address === "desk@fjord.example");
    expect([dialogOpen(), rig.callsOf("setAiWindow"), rig.callsOf("syncMailbox")]).toEqual([true, [[mailbox?.id, 90]], [[mailbox?.id]]]);
    expect(card("Any other provider").disabled).toBe(false);
  });

  test.each([
    { name: "Escape in a field", act: () => fireEvent.keyDown(field("Mailbox address"), { key: "Escape" }), closes: true },
    { name: "the close button", act: () => fireEvent.click(button("Close")), closes: true },
    { name: "a press on the backdrop", act: () => fireEvent.mouseDown(document.querySelector(".modal-backdrop") as HTMLElement), closes: true },
    { name: "a press inside the panel", act: () => fireEvent.mouseDown(document.querySelector(".modal") as HTMLElement), closes: false },
    { name: "another key", act: () => fireEvent.keyDown(field("Mailbox address"), { key: "Enter" }), closes: false },
  ])("$name", async ({ act: press, closes }) => {
    await openDialog();
    fireEvent.click(card("Any other provider"));
    type("Mailbox address", "half typed");
    press();
    expect(dialogOpen()).toBe(!closes);
  });
});
