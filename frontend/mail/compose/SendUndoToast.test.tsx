import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { useMailStore, type ComposePrefill } from "../../core/stores/index.js";
import { useNoticeStore } from "../../core/notices/noticeStore.js";
import { TOO_LATE_TO_UNDO } from "../../core/stores/mailStore.js";
import { NoticeStack } from "../../shell/NoticeStack.js";
import { fakeClock } from "../../core/stores/testing/standinStores.js";
import { ComposeModal } from "./ComposeModal.js";
import { SendUndoToast } from "./SendUndoToast.js";
import { composeRigPerFile, waitUntil } from "./testing/composeRig.js";

const rig = composeRigPerFile();
beforeEach(() => {
  vi.useFakeTimers(fakeClock);
  render(
    <>
      <ComposeModal />
      <SendUndoToast />
      <NoticeStack />
    </>,
  );
});
afterEach(() => {
  cleanup();
  useNoticeStore.getState().clear();
  vi.useRealTimers();
});

const store = () => useMailStore.getState();
const notice = () => document.querySelector(".send-toast")?.textContent ?? null;
const field = (name: string) => screen.getByRole("textbox", { name }) as HTMLInputElement;
const outboxState = (id: string | undefined) => rig.harness.standin.state.world.outbox.find((o) => o.id === id)?.state;
const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

async function send(prefill: ComposePrefill, typed: Record<string, string>, bcc?: string) {
  act(() => store().openCompose(prefill));
  if (bcc) {
    fireEvent.click(screen.getByRole("button", { name: "Bcc" }));
    fireEvent.change(field("Bcc"), { target: { value: bcc } });
  }
  for (const [name, value] of Object.entries(typed)) fireEvent.change(field(name), { target: { value } });
  fireEvent.click(screen.getByRole("button", { name: "Send" }));
  await waitUntil(() => !store().composeOpen, "the message to be queued");
  const pending = store().pendingSend;
  if (!pending) throw new Error("no undo record");
  return pending;
}

const plain = { to: ["ann@x.example"] };

test("ten seconds after an immediate send the notice goes by itself and the message stays queued", async () => {
  const pending = await send(plain, { Subject: "Rates" });
  expect(notice()).toBe("Sending…Undo");
  advance(9_999);
  expect(notice()).toBe("Sending…Undo");
  advance(1);
  expect([notice(), store().pendingSend, store().composeOpen]).toEqual([null, null, false]);
  expect(outboxState(pending.outboxId)).toBe("QUEUED");
  expect(rig.callsOf("cancelSend")).toEqual([]);
});

test("Undo while the server holds the message gives back sender, every recipient, subject, text, reply link and attachments", async () => {
  const mailbox = store().mailboxes[1];
  const attachment = { filename: "plan.pdf", mimeType: "application/pdf", contentBase64: "JVBERg==" };
  const replyTo = crypto.randomUUID();
  const pending = await send(
    { mailboxId: mailbox?.id, to: ["ann@x.example"], cc: ["cc@x.example"], subject: "Re: Rates", inReplyToEmailId: replyTo, attachments: [attachment] },
    { Message: "Thanks" },
    "hidden@x.example",
  );
  fireEvent.click(screen.getByRole("button", { name: "Undo" }));
  expect(notice()).toBeNull();
  await waitUntil(() => store().composeOpen, "compose to come back");

  expect(store().composePrefill).toEqual({
    mailboxId: mailbox?.id,
    to: ["ann@x.example"],
    cc: ["cc@x.example"],
    bcc: ["hidden@x.example"],
    subject: "Re: Rates",
    bodyText: "Thanks",
    inReplyToEmailId: replyTo,
    attachments: [attachment],
  });
  expect((screen.getByRole("combobox", { name: "From" }) as HTMLSelectElement).value).toBe(mailbox?.id);
  expect([field("To").value, field("Cc").value, field("Bcc").value, field("Subject").value, field("Message").value]).toEqual([
    "ann@x.example",
    "cc@x.example",
    "hidden@x.example",
    "Re: Rates",
    "Thanks",
  ]);
  expect(screen.getByRole("heading").textContent).toBe("Reply");
  expect(document.querySelector(".attachment-chips")?.textContent).toBe("plan.pdf");
  await waitUntil(() => screen.queryByRole("button", { name: "Do not sign this one" }) !== null, "the signature, signing on");
  expect(outboxState(pending.outboxId)).toBe("CANCELLED");

  fireEvent.click(screen.getByRole("button", { name: "Send" }));
  await waitUntil(() => !store().composeOpen, "the second send");
  const [again] = rig.callsOf("send").at(-1) as [{ to: string[]; cc: string[]; bcc: string[] }];
  expect([again.to, again.cc, again.bcc]).toEqual([["ann@x.example"], ["cc@x.example"], ["hidden@x.example"]]);
});

describe("the focus", () => {
  test("the undo takes it from where compose handed it back, and gives it back when it goes by itself", async () => {
    const reader = document.body.appendChild(document.createElement("button"));
    reader.focus();
    await send(plain, { Subject: "Rates" });
    await waitUntil(() => document.activeElement === screen.queryByRole("button", { name: "Undo" }), "the undo to take the focus");
    advance(10_000);
    expect(document.activeElement).toBe(reader);
    reader.remove();
  });

  test("a dialog opened before the notice draws keeps it", async () => {
    await send(plain, { Subject: "Rates" });
    await waitUntil(() => document.activeElement === screen.queryByRole("button", { name: "Undo" }), "the undo to take the focus");
    act(() => store().openCompose(plain));
    act(() => store().setPendingSend({ outboxId: crypto.randomUUID(), expiresAt: Date.now() + 10_000, prefill: {} }));
    await act(() => Promise.resolve());
    expect(screen.getByRole("dialog").contains(document.activeElement)).toBe(true);
  });
});

describe("too late to undo", () => {
  test.each([
    ["the server already sent it", () => [1, 2, 3].forEach(() => rig.harness.standin.controls.advanceOutbox())],
    ["the server cannot be reached", () => rig.harness.standin.controls.addFault({ op: "cancelSend", kind: "drop" })],
  ])("%s: a notice says so over a list with rows, and compose stays closed", async (_case, meanwhile) => {
    await act(() => store().loadMessages());
    expect(store().messages.length).toBeGreaterThan(0);
    await send(plain, { Subject: "Rates" });
    meanwhile();
    fireEvent.click(screen.getByRole("button", { name: "Undo" }));
    await waitUntil(() => document.querySelector(".notice-stack") !== null, "the too-late notice");
    expect(document.querySelector(".notice-stack")?.textContent).toBe(TOO_LATE_TO_UNDO);
    expect([store().error, store().composeOpen, notice()]).toEqual([null, false, null]);
  });
});

test("a second send within ten seconds takes the notice, its timer running from that send", async () => {
  const first = await send(plain, { Subject: "First" });
  advance(5_000);
  const second = await send(plain, { Subject: "Second" });
  advance(5_000);
  expect([notice(), store().pendingSend?.outboxId]).toEqual(["Sending…Undo", second.outboxId]);
  advance(5_000);
  expect(notice()).toBeNull();
  expect([outboxState(first.outboxId), outboxState(second.outboxId)]).toEqual(["QUEUED", "QUEUED"]);
});

test("a record already past its end when the notice draws is cleared at once", () => {
  act(() => store().setPendingSend({ outboxId: crypto.randomUUID(), expiresAt: Date.now() - 1, prefill: {} }));
  advance(0);
  expect([store().pendingSend, notice()]).toEqual([null, null]);
});
