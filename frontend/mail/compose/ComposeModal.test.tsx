import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { SendRequest } from "../../core/contract/index.js";
import { buildMailbox } from "../../core/contract/fixtures/index.js";
import { useMailStore, type ComposePrefill } from "../../core/stores/index.js";
import { mailWorld, minutesAgo } from "../../core/stores/testing/standinStores.js";
import { formatDateTime } from "../../shell/dates.js";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";
import { STORED_FILE_DRAG } from "../../core/desktop/index.js";
import { createFakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { ComposeModal, DISCARD_QUESTION, STILL_SENDING_AFTER_MS } from "./ComposeModal.js";
import { buildMessageBodies, buildReplyQuote } from "./messageBodies.js";
import { signatureCache } from "./signature.js";
import { composeRigPerFile, libraryFile, waitUntil } from "./testing/composeRig.js";

const rig = composeRigPerFile();
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

/** The discard question over the dialog, if it is asked. */
const discardQuestion = () => screen.queryByRole("dialog", { name: DISCARD_QUESTION });

const store = () => useMailStore.getState();
const sendable = () => store().mailboxes.filter((mb) => mb.level !== "READ" && mb.level !== "NONE");

function openCompose(prefill?: ComposePrefill) {
  render(<ComposeModal />);
  act(() => store().openCompose(prefill));
}

const field = (name: string) => screen.getByRole("textbox", { name }) as HTMLInputElement;
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const type = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });
const sendButton = () => button(/^(Send|Schedule)$/);
const pressSend = () => fireEvent.keyDown(field("Message"), { key: "Enter", ctrlKey: true });
const sentRequests = () => rig.callsOf("send").map(([request]) => request as SendRequest);
const chips = () => [...document.querySelectorAll(".attachment-chips > li")].map((chip) => chip.textContent);
const signatureShown = () => document.querySelector(".compose-signature-preview") !== null;

/** Fills the named fields, showing the Cc and Bcc rows first when asked for. */
function fill(fields: Record<string, string>) {
  for (const [name, value] of Object.entries(fields)) {
    if ((name === "Cc" || name === "Bcc") && !screen.queryByRole("textbox", { name })) fireEvent.click(button(name));
    type(name, value);
  }
}

async function sendAndWait() {
  fireEvent.click(sendButton());
  await waitUntil(() => !store().composeOpen, "the dialog to close");
}

describe("opening and closing", () => {
  const closers = {
    Discard: () => fireEvent.click(button("Discard")),
    "the close button": () => fireEvent.click(button("Close")),
    Escape: () => fireEvent.keyDown(field("Subject"), { key: "Escape" }),
    "a press on the backdrop": () => fireEvent.mouseDown(document.querySelector(".modal-backdrop") as Element),
  };
  const attachment = { filename: "plan.pdf", mimeType: "application/pdf", contentBase64: "JVBERg==" };

  test.each<{ work: string; prefill?: ComposePrefill; typed?: Record<string, string>; by: keyof typeof closers; answer: boolean; asked: boolean; closed: boolean }>([
    { work: "nothing", by: "Discard", answer: false, asked: false, closed: true },
    { work: "only Cc and Bcc", typed: { Cc: "a@x.example", Bcc: "b@x.example" }, by: "Escape", answer: false, asked: false, closed: true },
    { work: "a blank subject", typed: { Subject: "   " }, by: "the close button", answer: false, asked: false, closed: true },
    { work: "a To address, kept", typed: { To: "ann@x.example" }, by: "a press on the backdrop", answer: false, asked: true, closed: false },
    { work: "a body, dropped", typed: { Message: "Hello" }, by: "Escape", answer: true, asked: true, closed: true },
    { work: "a reply's prefill", prefill: { to: ["ann@x.example"], subject: "Re: Rates" }, by: "Discard", answer: true, asked: true, closed: true },
    { work: "an attachment alone", prefill: { attachments: [attachment] }, by: "the close button", answer: false, asked: true, closed: false },
  ])("$work, closed by $by", ({ prefill, typed = {}, by, answer, asked, closed }) => {
    openCompose(prefill);
    fill(typed);
    act(() => closers[by]());
    const question = discardQuestion();
    expect(question !== null).toBe(asked);
    if (question) fireEvent.click(within(question).getByRole("button", { name: answer ? "Discard" : "Keep editing" }));
    expect(store().composeOpen).toBe(!closed);
    expect(screen.queryByRole("dialog") === null).toBe(closed);
  });

  test("the discard question keeps the message on Escape, Enter and a press beside it, and hands the focus back", async () => {
    openCompose();
    type("Subject", "Rates");
    const keepers = {
      Escape: () => fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" }),
      "Enter on the button the focus starts on": () => fireEvent.click(document.activeElement as HTMLElement),
      "a press beside it": () => fireEvent.mouseDown(discardQuestion()?.parentElement as Element),
    };
    for (const keep of Object.values(keepers)) {
      field("Subject").focus();
      fireEvent.keyDown(field("Subject"), { key: "Escape" });
      expect(document.activeElement).toBe(within(discardQuestion() as HTMLElement).getByRole("button", { name: "Keep editing" }));
      act(keep);
      await act(() => Promise.resolve());
      expect(discardQuestion()).toBeNull();
      expect(document.activeElement).toBe(field("Subject"));
    }
    expect([store().composeOpen, field("Subject").value]).toEqual([true, "Rates"]);
  });

  test("a press inside the panel leaves the dialog open", () => {
    openCompose();
    fireEvent.mouseDown(field("To"));
    expect(store().composeOpen).toBe(true);
  });

  test("fields start from the prefill: sender, recipients, the Cc row, subject, body and focus", () => {
    const [first, second] = sendable();
    openCompose({ mailboxId: second?.id, to: ["a@x.example", "b@x.example"], cc: ["c@x.example"], subject: "Rates", bodyText: "Hi" });
    expect((screen.getByRole("combobox", { name: "From" }) as HTMLSelectElement).value).toBe(second?.id);
    expect([field("To").value, field("Cc").value, field("Subject").value, field("Message").value]).toEqual(["a@x.example, b@x.example", "c@x.example", "Rates", "Hi"]);
    expect(screen.queryByRole("textbox", { name: "Bcc" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Cc" })).toBeNull();
    expect(document.activeElement).toBe(field("To"));
    expect(screen.getByRole("heading").textContent).toBe("New message");
    cleanup();
    act(() => store().closeCompose());
    openCompose();
    expect((screen.getByRole("combobox", { name: "From" }) as HTMLSelectElement).value).toBe(first?.id);
    expect(screen.queryByRole("textbox", { name: "Cc" })).toBeNull();
  });
});

describe("the send button", () => {
  test.each([
    ["no mailbox the member may send from", [buildMailbox({ level: "READ" }), buildMailbox({ level: "NONE" })], "ann@x.example", false],
    ["a To field without an address", undefined, "ann; bob", false],
    ["a word beside an address", undefined, "tomas, priya@x.example", false],
    ["two addresses and a trailing ;", undefined, "ann@x.example; bob@y.example;", true],
  ])("with %s: enabled %s", (_case, mailboxes, to, enabled) => {
    if (mailboxes) useMailStore.setState({ mailboxes });
    openCompose();
    type("To", to);
    expect(sendButton().disabled).toBe(!enabled);
  });

  test.each(["To", "Cc", "Bcc"])("a piece of %s that is no address stays, marked, and the send waits for it", async (name) => {
    openCompose();
    fill({ To: "priya@x.example", [name]: "tomas, priya@x.example" });
    const note = document.getElementById(field(name).getAttribute("aria-describedby") ?? "");
    expect(note?.textContent).toBe("\u201ctomas\u201d is not an e-mail address");
    expect(field(name).getAttribute("aria-invalid")).toBe("true");
    expect(field(name).value).toBe("tomas, priya@x.example");
    expect(sendButton().disabled).toBe(true);
    pressSend();
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(sentRequests()).toEqual([]);
    type(name, "tomas@x.example, priya@x.example");
    expect(field(name).getAttribute("aria-invalid")).toBe("false");
    expect(sendButton().disabled).toBe(false);
  });

  test("Ctrl+Enter with an empty To field sends nothing", async () => {
    openCompose();
    fill({ Subject: "Rates", Message: "Hello" });
    pressSend();
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(sentRequests()).toEqual([]);
    expect(store().composeOpen).toBe(true);
  });
});

describe("sending", () => {
  test("an immediate send queues the message with both bodies and leaves an undo record", async () => {
    const [mailbox] = sendable();
    const signature = (await rig.context.api.resolveSignature(mailbox?.id, false)).html as string;
    openCompose();
    await waitUntil(signatureShown, "the signature");
    fill({ To: "ann@x.example; bob@y.example;", Cc: "cc@x.example", Bcc: "hidden@x.example", Subject: "Rates", Message: "Hello\n\nSee <below> & more" });
    const before = Date.now();
    pressSend();
    await waitUntil(() => !store().composeOpen, "the dialog to close");

    const [request] = sentRequests();
    expect(request).toEqual({
      mailboxId: mailbox?.id,
      to: ["ann@x.example", "bob@y.example"],
      cc: ["cc@x.example"],
      bcc: ["hidden@x.example"],
      subject: "Rates",
      ...buildMessageBodies("Hello\n\nSee <below> & more", signature, null),
      inReplyToEmailId: null,
      attachments: [],
      sendAfter: null,
    });
    const pending = store().pendingSend;
    expect(pending).toEqual({
      outboxId: expect.any(String),
      expiresAt: expect.any(Number),
      prefill: { mailboxId: mailbox?.id, to: ["ann@x.example", "bob@y.example"], cc: ["cc@x.example"], bcc: ["hidden@x.example"], subject: "Rates", bodyText: "Hello\n\nSee <below> & more" },
    });
    expect(pending?.expiresAt).toBeGreaterThanOrEqual(before + 10_000);
    expect(pending?.expiresAt).toBeLessThanOrEqual(Date.now() + 10_000);
    expect(rig.harness.standin.state.world.outbox.find((o) => o.id === pending?.outboxId)?.state).toBe("QUEUED");
  });

  test("signing turned off keeps the signature out of both bodies", async () => {
    openCompose();
    await waitUntil(signatureShown, "the signature");
    fireEvent.click(button("Do not sign this one"));
    expect(signatureShown()).toBe(false);
    expect(document.querySelector(".compose-signature")?.className).toBe("compose-signature is-off");
    fill({ To: "ann@x.example", Message: "Just this" });
    await sendAndWait();
    expect(sentRequests()[0]).toMatchObject({ bodyText: "Just this", bodyHtml: "<p>Just this</p>" });
  });

  test("a subject typed past its limit stops at it, counted, and goes out whole", async () => {
    openCompose();
    fill({ To: "ann@x.example" });
    const typed = await typePastLimit(field("Subject"), 500);
    expect([field("Subject").value, document.querySelector(".length-counter")?.textContent]).toEqual([typed.slice(0, 500), "500 / 500"]);
    await sendAndWait();
    expect(sentRequests()[0]?.subject).toBe(typed.slice(0, 500));
  });

  test("a signature already answered for the mailbox costs no request", () => {
    const [mailbox] = sendable();
    signatureCache.set(`${mailbox?.id}:false`, "<p>Mira <b>Ops</b></p>");
    openCompose();
    expect(document.querySelector(".compose-signature-preview")?.textContent).toBe("Mira Ops");
    expect(rig.callsOf("resolveSignature")).toEqual([]);
  });

  test("a send-later time schedules the message without an undo record", async () => {
    openCompose();
    fill({ To: "ann@x.example", Subject: "Later" });
    fireEvent.change(document.querySelector('input[type="datetime-local"]') as Element, { target: { value: "2030-01-02T09:30" } });
    expect(sendButton().textContent).toBe("Schedule");
    await sendAndWait();
    const sendAfter = new Date("2030-01-02T09:30").toISOString();
    expect(sentRequests()[0]?.sendAfter).toBe(sendAfter);
    expect(store().pendingSend).toBeNull();
    expect(rig.harness.standin.state.world.outbox.at(-1)).toMatchObject({ subject: "Later", sendAfter, state: "SCHEDULED" });
  });

  test.each([
    ["the server's refusal", { kind: "status", status: 422, envelope: { code: "VALIDATION", message: "Too many recipients" } }, "Too many recipients"],
    ["no answer", { kind: "drop" }, "Zarim cannot reach the server"],
    ["a refusal without a message", { kind: "status", status: 500, envelope: { code: "INTERNAL", message: "" } }, "Could not queue that message"],
  ] as const)("%s shows in the error line and keeps every field", async (_case, fault, text) => {
    rig.harness.standin.controls.addFault({ op: "send", times: 1, ...fault });
    openCompose();
    fill({ To: "ann@x.example", Subject: "Rates", Message: "Hello" });
    fireEvent.click(sendButton());
    await waitUntil(() => screen.queryByRole("alert") !== null, "the error line");
    expect(screen.getByRole("alert").textContent).toBe(text);
    expect([field("To").value, field("Subject").value, field("Message").value]).toEqual(["ann@x.example", "Rates", "Hello"]);
    expect([store().composeOpen, store().pendingSend, sendButton().disabled]).toEqual([true, null, false]);
    await sendAndWait();
    expect(sentRequests()).toHaveLength(2);
  });
});

test("a send the server is slow to take says it is still sending, until its answer", async () => {
  rig.harness.standin.controls.addFault({ op: "send", times: 1, kind: "delay", ms: STILL_SENDING_AFTER_MS + 700 });
  openCompose();
  fill({ To: "ann@x.example", Message: "Hello" });
  fireEvent.click(sendButton());
  const still = () => screen.queryByRole("status")?.textContent ?? null;
  expect([still(), sendButton().disabled]).toEqual([null, true]);
  await waitUntil(() => still() !== null, "the still-sending line", 8_000);
  expect(still()).toBe("Still sending — the server is taking longer than usual.");
  await waitUntil(() => !store().composeOpen, "the send to finish", 8_000);
  expect(sentRequests()).toHaveLength(1);
});

describe("replies", () => {
  async function openThread() {
    const world = mailWorld(rig);
    const earlier = world.add({ sentAt: minutesAgo(90), fromName: "Ana Costa", fromAddress: "ana@costa.example", subject: "Rates", bodyText: "First ask" });
    const latest = world.add({ sentAt: minutesAgo(5), threadId: earlier.threadId, fromName: null, fromAddress: "ben@x.example", subject: "Re: Rates", bodyText: "Second\nask" });
    const [message, thread] = await Promise.all([rig.context.api.message(latest.id), rig.context.api.thread(earlier.threadId)]);
    useMailStore.setState({ selectedEmailId: latest.id, selectedMessage: message, selectedThread: thread });
    return { thread, earlier: thread.messages.find((m) => m.id === earlier.id), latest: message };
  }

  const replyPrefill = (to: string | null, id: string, mailboxId: string): ComposePrefill => ({ to: to ? [to] : [], subject: "Re: Rates", inReplyToEmailId: id, mailboxId });

  test.each([
    ["the open message", "latest", "Quoting ben@x.example"],
    ["an earlier message of the thread", "earlier", "Quoting Ana Costa"],
  ] as const)("a reply to %s quotes that message and sends it with the reply signature", async (_case, which, summary) => {
    const { earlier, latest, thread } = await openThread();
    const quoted = which === "latest" ? latest : earlier;
    if (!quoted) throw new Error("no quoted message");
    const signature = (await rig.context.api.resolveSignature(quoted.mailboxId, true)).html as string;
    openCompose(replyPrefill(quoted.fromAddress, quoted.id, quoted.mailboxId));
    expect(screen.getByRole("heading").textContent).toBe("Reply");
    expect(document.activeElement).toBe(field("Message"));
    expect(document.querySelector(".compose-quote summary")?.textContent).toBe(`${summary} · ${formatDateTime(quoted.sentAt)}`);
    expect(document.querySelector(".compose-quote pre")?.textContent).toBe(buildReplyQuote(quoted).text);
    await waitUntil(signatureShown, "the reply signature");
    type("Message", "Thanks");
    await sendAndWait();
    expect(sentRequests()[0]).toMatchObject({ inReplyToEmailId: quoted.id, ...buildMessageBodies("Thanks", signature, buildReplyQuote(quoted)) });
    expect(store().pendingSend?.prefill).toEqual({ ...replyPrefill(quoted.fromAddress, quoted.id, quoted.mailboxId), cc: [], bcc: [], bodyText: "Thanks" });
    expect(rig.callsOf("markReplying")[0]).toEqual([thread.id]);
  });

  test("a reply to a message not at hand has no quote block and no quote in its bodies", async () => {
    const { latest } = await openThread();
    signatureCache.set(`${latest.mailboxId}:true`, null);
    openCompose(replyPrefill("x@x.example", crypto.randomUUID(), latest.mailboxId));
    expect(document.querySelector(".compose-quote")).toBeNull();
    type("Message", "Hi");
    await sendAndWait();
    expect(sentRequests()[0]).toMatchObject({ bodyText: "Hi", bodyHtml: "<p>Hi</p>" });
  });

  test("the heartbeat beats at once and every minute, starts over for a new thread and stops on close", async () => {
    const { latest, thread } = await openThread();
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    try {
      openCompose(replyPrefill("x@x.example", latest.id, latest.mailboxId));
      const beats = () => rig.callsOf("markReplying").map(([id]) => id);
      expect(beats()).toEqual([thread.id]);
      act(() => vi.advanceTimersByTime(60_000));
      expect(beats()).toEqual([thread.id, thread.id]);
      const other = { ...thread, id: crypto.randomUUID() };
      act(() => useMailStore.setState({ selectedThread: other }));
      expect(beats()).toEqual([thread.id, thread.id, other.id]);
      act(() => store().closeCompose());
      act(() => vi.advanceTimersByTime(180_000));
      expect(beats()).toHaveLength(3);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("attachments", () => {
  test("picked files are appended in order, can be removed, and go out in Base64", async () => {
    openCompose();
    const picker = document.querySelector('input[type="file"]') as HTMLInputElement;
    const files = [new File(["hello"], "a.txt", { type: "text/plain" }), new File([new Uint8Array([0, 255, 7])], "b.bin")];
    const shown = vi.spyOn(Element.prototype, "scrollIntoView").mockImplementation(() => undefined);
    fireEvent.change(picker, { target: { files } });
    await waitUntil(() => chips().length === 2, "two chips");
    expect(chips()).toEqual(["a.txt", "b.bin"]);
    // The last one added is brought into view, wherever the body has scrolled.
    expect(shown.mock.contexts.at(-1)).toBe(document.querySelector(".attachment-chips li:last-child"));
    shown.mockRestore();
    fireEvent.click(screen.getAllByRole("button", { name: "Remove attachment" })[0] as Element);
    type("To", "ann@x.example");
    await sendAndWait();
    expect(sentRequests()[0]?.attachments).toEqual([{ filename: "b.bin", mimeType: "application/octet-stream", contentBase64: "AP8H" }]);
  });

  test.each([
    ["exactly 20 MB", 27_962_027, null],
    ["one byte more", 27_962_028, "20 MB of attachments. Most mail servers refuse more than 20 MB — send a link from Documents instead."],
  ])("a size warning for %s of attachments: %s", (_case, length, warning) => {
    openCompose({ attachments: [{ filename: "big.bin", mimeType: "application/octet-stream", contentBase64: "A".repeat(length) }] });
    expect(document.querySelector(".notice-bar")?.textContent ?? null).toBe(warning);
    type("To", "ann@x.example");
    expect(sendButton().disabled).toBe(false);
  });

  test("a document dragged from the library is accepted and fetched; other drags are not", async () => {
    const file = libraryFile(rig, "Quote 2041.pdf", "%PDF-1.7 quote");
    openCompose();
    const panel = document.querySelector(".modal-compose") as Element;
    const drag = (types: string[], data: string) => ({ dataTransfer: { types, getData: (kind: string) => (kind === STORED_FILE_DRAG ? data : ""), dropEffect: "none" } });

    expect(fireEvent.dragOver(panel, drag(["Files"], ""))).toBe(true);
    expect(panel.className).toBe("modal modal-compose");

    const payload = JSON.stringify({ fileId: file.id, filename: file.filename, mimeType: file.mimeType });
    expect(fireEvent.dragOver(panel, drag([STORED_FILE_DRAG], payload))).toBe(false);
    expect(panel.className).toBe("modal modal-compose is-dropping");
    fireEvent.dragLeave(panel, { relatedTarget: document.body });
    expect(panel.className).toBe("modal modal-compose");

    fireEvent.drop(panel, drag([STORED_FILE_DRAG], JSON.stringify({ fileId: crypto.randomUUID(), filename: "gone.pdf", mimeType: "application/pdf" })));
    fireEvent.drop(panel, drag([STORED_FILE_DRAG], "not json"));
    fireEvent.drop(panel, drag([STORED_FILE_DRAG], payload));
    await waitUntil(() => chips().length > 0, "the dropped document");
    await act(() => new Promise((resolve) => setTimeout(resolve, 100)));
    expect(chips()).toEqual(["Quote 2041.pdf"]);

    type("To", "ann@x.example");
    await sendAndWait();
    expect(sentRequests()[0]?.attachments).toEqual([{ filename: file.filename, mimeType: file.mimeType, contentBase64: file.base64 }]);
  });
});

describe("files dropped on the desktop window", () => {
  const dropped = { "/home/ann/Offers/Offer 7.pdf": [37, 80, 68, 70] };
  let host = createFakeHost();
  const fileDrag = { dataTransfer: { types: ["Files", "text/uri-list"], getData: () => "file:///home/ann/Offers/Offer%207.pdf", dropEffect: "none" } };

  // The shell's side: reads what its file scope admits and tells the page of each drop.
  async function desktopCompose() {
    host = createFakeHost();
    host.handle("plugin:fs|read_file", ({ path }) => {
      const bytes = dropped[String(path) as keyof typeof dropped];
      if (!bytes) throw `forbidden path: ${String(path)}`;
      return bytes;
    });
    host.install();
    openCompose();
    await waitUntil(() => host.calls.some((call) => call.cmd === "plugin:event|listen" && call.args.event === "zarim://drag-drop"), "the drop listener");
    // The drop's point is inside the dialog left of x 500, on the page behind it from there.
    vi.spyOn(document, "elementFromPoint").mockImplementation((x) => (x < 500 ? field("Message") : document.body));
  }
  const drop = (paths: string[], x: number) => act(() => host.deliver("zarim://drag-drop", { paths, position: { x, y: 200 } }));
  const settled = () => act(() => new Promise((resolve) => setTimeout(resolve, 50)));

  afterEach(() => {
    host.uninstall();
    vi.restoreAllMocks();
  });

  // What each engine's page sees of a file dragged in from the desktop: the Windows web view lists
  // it as a file; the Linux one only as an address list whose file addresses it keeps from the page.
  test.each([
    ["the Windows web view", fileDrag],
    ["the Linux web view", { dataTransfer: { types: ["text/uri-list", "text/html"], getData: (kind: string) => (kind === "text/html" ? '<a href="file:///home/ann/Offers/Offer%207.pdf">Offer 7.pdf</a>' : ""), dropEffect: "none" } }],
  ])("in %s, a file dropped on the dialog is read through the shell and attached, and nothing is pasted into the body", async (_, drag) => {
    await desktopCompose();
    const panel = document.querySelector(".modal-compose") as Element;
    expect(fireEvent.dragOver(field("Message"), drag)).toBe(false);
    expect(panel.className).toBe("modal modal-compose is-dropping");
    // The engine's own drop would paste the file's address into the body: the dialog takes it.
    expect(fireEvent.drop(field("Message"), drag)).toBe(false);
    expect(panel.className).toBe("modal modal-compose");

    drop(["/home/ann/Offers/Offer 7.pdf"], 100);
    await waitUntil(() => chips().length > 0, "the dropped file");
    expect(field("Message").value).toBe("");
    type("To", "ann@x.example");
    await sendAndWait();
    expect(sentRequests()[0]?.attachments).toEqual([{ filename: "Offer 7.pdf", mimeType: "application/octet-stream", contentBase64: "JVBERg==" }]);
  });

  test("a web link dropped on the dialog is left to the page, which puts its address in the body", async () => {
    await desktopCompose();
    const link = { dataTransfer: { types: ["text/uri-list", "text/plain"], getData: (kind: string) => (kind === "text/plain" ? "" : "https://example.com/rates"), dropEffect: "none" } };
    expect(fireEvent.drop(field("Message"), link)).toBe(true);
  });

  test("a drop beside the dialog, and one with a file the shell cannot read, attach nothing", async () => {
    await desktopCompose();
    fireEvent.dragEnter(field("Message"), fileDrag);
    drop(["/home/ann/Offers/Offer 7.pdf"], 900);
    drop(["/home/ann/Offers/Offer 7.pdf", "/home/ann/Offers"], 100);
    await settled();
    expect(chips()).toEqual([]);
  });

  test("outside the desktop shell a file drag is left to the page", () => {
    openCompose();
    expect(fireEvent.dragOver(field("Message"), fileDrag)).toBe(true);
    expect((document.querySelector(".modal-compose") as Element).className).toBe("modal modal-compose");
  });
});

describe("the file finder over the dialog", () => {
  test("Escape and presses inside the finder close only the finder", () => {
    openCompose();
    type("Subject", "Rates");
    const finder = () => screen.queryByRole("dialog", { name: "Find a file to attach" });
    fireEvent.click(button("Find a file Zarim already has"));
    fireEvent.mouseDown(screen.getByRole("searchbox"));
    expect(finder()).not.toBeNull();
    fireEvent.keyDown(screen.getByRole("searchbox"), { key: "Escape" });
    expect(finder()).toBeNull();

    fireEvent.click(button("Find a file Zarim already has"));
    fireEvent.mouseDown(finder()?.parentElement as Element);
    expect(finder()).toBeNull();
    expect(discardQuestion()).toBeNull();
    expect(store().composeOpen).toBe(true);
  });

  test("a file attached from the finder joins the list and the finder closes", async () => {
    const file = libraryFile(rig, "Rooming list Costa Brava.xlsx", "rooms", "application/vnd.ms-excel");
    openCompose();
    fireEvent.click(button("Find a file Zarim already has"));
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "rooming list" } });
    await waitUntil(() => screen.queryByRole("button", { name: /Rooming list Costa Brava/ }) !== null, "the candidate");
    fireEvent.click(screen.getByRole("button", { name: /Rooming list Costa Brava/ }));
    fireEvent.click(button("Attach it"));
    await waitUntil(() => screen.queryByRole("dialog", { name: "Find a file to attach" }) === null, "the finder to close");
    expect(chips()).toEqual([file.filename]);
  });
});
