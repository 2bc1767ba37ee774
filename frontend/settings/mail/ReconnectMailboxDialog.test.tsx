import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { ApiClient } from "../../core/api/index.js";
import type { Mailbox } from "../../core/contract/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, fakeClock, until } from "../../core/stores/testing/standinStores.js";
import { routeWindowApi } from "../../core/stores/testing/windowApi.js";
import { NO_CONNECTOR, SIGN_IN_POLL_MS, TEST_DEADLINE_MS, TEST_POLL_MS, TEST_TOO_SLOW } from "../../mail/index.js";
import type { MailConnector } from "../../../standin/src/state/books.js";
import { ReconnectMailboxDialog } from "./ReconnectMailboxDialog.js";

// The dialog against the stand-in with the clock faked; the stand-in reads the same clock.

let overrides: Partial<Record<keyof ApiClient, unknown>> = {};
const rig = screenRig({ standin: { clock: () => Date.now() }, each: "api" });

beforeEach(() => {
  overrides = {};
  const api = rig.context.api;
  routeWindowApi(new Proxy(api, { get: (target, name) => overrides[name as keyof ApiClient] ?? Reflect.get(target, name) }));
  vi.useFakeTimers(fakeClock);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const controls = () => rig.harness.standin.controls;
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const alertText = () => screen.queryByRole("alert")?.textContent ?? null;
const resultLines = () => [...document.querySelectorAll(".test-result > p")].map((line) => line.textContent);
const settled = () => answered(rig, "the stand-in's answers");
async function tick(ms: number) {
  await act(() => vi.advanceTimersByTimeAsync(ms));
  await settled();
}
/** Moves the clock on without running timers, as a long wait would. */
const jump = (ms: number) => vi.setSystemTime(Date.now() + ms);

const ops = { id: demoIds.mailboxes.ops, address: "ops@lindqvisthale.example", state: "ERROR" } as Mailbox;

async function open(onDone = vi.fn(async () => {}), onClose = vi.fn()) {
  render(<ReconnectMailboxDialog mailbox={ops} onClose={onClose} onDone={onDone} />);
  return { onDone, onClose };
}

describe("starting values", () => {
  test("both actions wait for the stored settings, which fill the fields; the password starts empty", async () => {
    await open();
    expect([button("Test connection").disabled, button("Reconnect").disabled]).toEqual([true, true]);
    await settled();
    expect([field("Username").value, field("IMAP host").value, field("IMAP port").value, field("SMTP host").value]).toEqual([
      "ops@lindqvisthale.example",
      "imap.lindqvisthale.example",
      "993",
      "smtp.lindqvisthale.example",
    ]);
    expect(button("Reconnect").disabled).toBe(true);
    type("Password", "new-pass");
    expect(button("Reconnect").disabled).toBe(false);
  });

  test("a failed read of the stored settings leaves the starting values and frees the actions", async () => {
    controls().addFault({ op: "mailboxConnection", kind: "status", status: 500, envelope: null });
    await open();
    await settled();
    expect([field("IMAP host").value, field("IMAP port").value, field("SMTP port").value]).toEqual(["", "993", "465"]);
    type("IMAP host", "imap.x.example");
    type("SMTP host", "smtp.x.example");
    type("Password", "pw");
    expect(button("Test connection").disabled).toBe(false);
  });
});

describe("the connection test", () => {
  test.each([
    { name: "the connector answers", connector: "answers", wait: 2 * TEST_POLL_MS, lines: ["Reading mail works", "Sending mail works"], error: null },
    { name: "no connector takes it", connector: "absent", wait: TEST_DEADLINE_MS / 2, lines: [], error: NO_CONNECTOR },
    { name: "the connector never answers", connector: "stalls", wait: TEST_DEADLINE_MS + TEST_POLL_MS, lines: [], error: TEST_TOO_SLOW },
  ] as const)("$name", async ({ connector, wait, lines, error }) => {
    controls().setMailConnector(connector as MailConnector);
    await open();
    await settled();
    type("Password", "pw");
    fireEvent.click(button("Test connection"));
    await settled();
    expect(button("Testing…").disabled).toBe(true);
    await tick(TEST_POLL_MS);
    expect([resultLines(), alertText()]).toEqual([[], null]);
    jump(wait - 2 * TEST_POLL_MS);
    await tick(TEST_POLL_MS);
    expect([resultLines(), alertText()]).toEqual([lines, error]);
  });

  test("the deadline runs from the server's answer to the start, not from the click", async () => {
    controls().setMailConnector("stalls");
    const started = rig.context.api.testMailbox;
    // The start takes half a minute to come back.
    overrides.testMailbox = async (...args: Parameters<ApiClient["testMailbox"]>) => {
      const answer = await started(...args);
      jump(TEST_DEADLINE_MS / 2);
      return answer;
    };
    await open();
    await settled();
    type("Password", "pw");
    fireEvent.click(button("Test connection"));
    await settled();
    jump(TEST_DEADLINE_MS - 2 * TEST_POLL_MS);
    await tick(TEST_POLL_MS);
    expect(alertText()).toBeNull();
    expect(button("Testing…").disabled).toBe(true);
    jump(2 * TEST_POLL_MS);
    await tick(TEST_POLL_MS);
    expect(alertText()).toBe(TEST_TOO_SLOW);
  });
});

describe("reconnecting", () => {
  test("sends the settings with each side's security from its port, then awaits onDone", async () => {
    const { onDone } = await open();
    await settled();
    type("Password", "current-pass");
    type("IMAP port", "143");
    type("SMTP port", "587");
    fireEvent.click(button("Reconnect"));
    expect((screen.getByRole("button", { name: /Reconnecting…/ }) as HTMLButtonElement).disabled).toBe(true);
    await settled();
    await act(() => until(() => onDone.mock.calls.length === 1, "onDone"));
    expect(rig.callsOf("reconnectMailbox")).toEqual([
      [
        demoIds.mailboxes.ops,
        {
          imapHost: "imap.lindqvisthale.example",
          imapPort: 143,
          imapSecure: false,
          imapSecurity: "STARTTLS",
          smtpHost: "smtp.lindqvisthale.example",
          smtpPort: 587,
          smtpSecure: false,
          smtpSecurity: "STARTTLS",
          username: "ops@lindqvisthale.example",
          password: "current-pass",
        },
      ],
    ]);
  });

  test("a refusal shows the server's message and keeps what was typed, though the stored settings are read again", async () => {
    const details = { issues: [{ path: "password", code: "custom", message: "That password was refused" }] };
    controls().addFault({ op: "reconnectMailbox", kind: "status", status: 422, envelope: { code: "VALIDATION_FAILED", message: "That password was refused", details } });
    const { onDone } = await open();
    await settled();
    type("Password", "wrong");
    type("IMAP host", "mail.lindqvisthale.example");
    fireEvent.click(button("Reconnect"));
    await until(() => rig.callsOf("mailboxConnection").length === 2, "the settings read again");
    await answered(rig, "the settings read again");
    expect(alertText()).toBe("That password was refused");
    expect([field("Password").value, field("IMAP host").value, button("Reconnect").disabled, onDone.mock.calls.length]).toEqual([
      "wrong",
      "mail.lindqvisthale.example",
      false,
      0,
    ]);
    // The refusal names the password: its field is marked and described by it.
    expect([field("Password").getAttribute("aria-invalid"), field("Password").getAttribute("aria-describedby")]).toEqual(["true", screen.getByRole("alert").id]);
    expect(field("IMAP host").getAttribute("aria-invalid")).toBeNull();
  });

  test("a refusal naming a server setting opens the folded settings and puts the focus on it", async () => {
    const details = { issues: [{ path: "imapHost", code: "custom", message: "IMAP host: no mail server answers there" }] };
    controls().addFault({ op: "reconnectMailbox", kind: "status", status: 422, envelope: { code: "VALIDATION_FAILED", message: "IMAP host: no mail server answers there", details } });
    await open();
    await settled();
    type("Password", "current-pass");
    fireEvent.click(button("Reconnect"));
    await until(() => alertText() !== null, "the refusal");
    expect([(document.querySelector(".server-group") as HTMLDetailsElement).open, document.activeElement, field("IMAP host").getAttribute("aria-invalid")]).toEqual([
      true,
      field("IMAP host"),
      "true",
    ]);
  });

  test("Escape and the close button close without a change", async () => {
    const { onClose } = await open();
    await settled();
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
    fireEvent.click(button("Close"));
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(rig.callsOf("reconnectMailbox")).toEqual([]);
  });
});

describe("a provider mailbox", () => {
  test.each([
    { provider: "GMAIL", id: demoIds.mailboxes.personal, label: "Gmail" },
    { provider: "MICROSOFT", id: demoIds.mailboxes.accounts, label: "Microsoft 365" },
  ] as const)("$provider is signed in again at the provider, and syncs again as itself", async ({ provider, id, label }) => {
    const stored = rig.harness.standin.state.world.mailboxes.find((mb) => mb.id === id);
    if (!stored) throw new Error("no such mailbox");
    stored.state = "REAUTH_REQUIRED";
    const mailbox = (await rig.context.api.mailboxes()).find((mb) => mb.id === id);
    if (mailbox?.provider !== provider) throw new Error(`not a ${provider} mailbox`);
    const opened: string[] = [];
    vi.spyOn(window, "open").mockImplementation((url) => {
      opened.push(String(url));
      return {} as Window;
    });
    const onDone = vi.fn(async () => {});
    render(<ReconnectMailboxDialog mailbox={mailbox} onClose={() => {}} onDone={onDone} />);
    // No server settings are asked for a mailbox the provider signs in.
    expect(screen.queryByLabelText("IMAP host")).toBeNull();
    fireEvent.click(button(`Continue with ${label}`));
    await settled();
    expect(opened).toHaveLength(1);
    await rig.harness.fetch(opened[0] ?? "");
    await tick(SIGN_IN_POLL_MS);
    expect(onDone).toHaveBeenCalledTimes(1);
    expect(rig.callsOf("startOauth")).toEqual([[provider, id]]);
    expect(rig.callsOf("reconnectMailbox")).toEqual([]);
    expect(stored.state).toBe("ACTIVE");
  });

  test("a sign-in refused at the provider shows the server's sentence and stays open", async () => {
    const mailbox = (await rig.context.api.mailboxes()).find((mb) => mb.id === demoIds.mailboxes.personal);
    if (!mailbox) throw new Error("no personal mailbox");
    const opened: string[] = [];
    vi.spyOn(window, "open").mockImplementation((url) => {
      opened.push(String(url));
      return {} as Window;
    });
    const onDone = vi.fn(async () => {});
    render(<ReconnectMailboxDialog mailbox={mailbox} onClose={() => {}} onDone={onDone} />);
    fireEvent.click(button("Continue with Gmail"));
    await settled();
    await rig.harness.fetch(`${opened[0] ?? ""}&error=access_denied`);
    await tick(SIGN_IN_POLL_MS);
    expect(alertText()).toBe("The sign-in was cancelled at the provider");
    expect(onDone).not.toHaveBeenCalled();
    expect(button("Continue with Gmail").disabled).toBe(false);
  });
});
