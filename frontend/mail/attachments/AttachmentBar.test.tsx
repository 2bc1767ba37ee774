import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { Attachment } from "../../core/contract/index.js";
import { addFakeFiles, FAKE_DOWNLOADS } from "../../core/desktop/testing/fakeFiles.js";
import { createFakeHost, type FakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { fakeClock } from "../../core/stores/testing/standinStores.js";
import { AttachmentBar, CLICK_DELAY_MS } from "./AttachmentBar.js";
import { AttachmentScreens, type AttachmentScreenSet, type FilePreviewProps } from "./attachmentScreens.js";
import { formatSize } from "./fileNames.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

const rig = screenRig({ each: "api" });
let host: FakeHost;
let files: Map<string, number[]>;
let previews: FilePreviewProps[];

beforeEach(() => {
  host = createFakeHost();
  files = addFakeFiles(host);
  host.install();
  previews = [];
});
afterEach(() => {
  cleanup();
  host.uninstall();
  vi.useRealTimers();
});

/** Two attachments of one seeded message, as the reader lists them. */
function listed(): { attachments: Attachment[]; bytes: Map<string, Buffer> } {
  const world = rig.harness.standin.state.world;
  const pdf = world.attachments.find((a) => a.mimeType === "application/pdf" && !a.isInline);
  const others = world.attachments.filter((a) => a.messageId !== pdf?.messageId && a.mimeType !== "application/pdf");
  const chosen = [pdf, others[0]].filter((a) => a !== undefined);
  return {
    attachments: chosen.map(({ id, filename, mimeType, bytes, isInline }) => ({ id, filename, mimeType, sizeBytes: bytes.length, isInline })),
    bytes: new Map(chosen.map((a) => [a.id, a.bytes])),
  };
}

function FakePreview(props: FilePreviewProps) {
  previews.push(props);
  return (
    <div role="dialog" aria-label={`preview of ${props.filename}`}>
      <button onClick={props.onClose}>close preview</button>
    </div>
  );
}

function FakeFinance({ attachmentId, onClose }: { attachmentId: string; onClose: () => void }) {
  return (
    <div role="dialog" aria-label={`finance for ${attachmentId}`}>
      <button onClick={onClose}>close finance</button>
    </div>
  );
}

function showBar(referenceId: string | null = null, screens: AttachmentScreenSet = { FilePreview: FakePreview, SendToFinanceDrawer: FakeFinance }) {
  const { attachments, bytes } = listed();
  render(
    <AttachmentScreens.Provider value={screens}>
      <AttachmentBar attachments={attachments} referenceId={referenceId} />
    </AttachmentScreens.Provider>,
  );
  const [first, second] = attachments as [Attachment, Attachment];
  return { first, second, bytes, card: (a: Attachment) => screen.getByTitle(a.filename) };
}

const settled = () => answered(rig, "the stand-in's answers");
const note = () => document.querySelector(".attachment-note");
const previewShown = () => screen.queryByRole("dialog", { name: /^preview of / })?.getAttribute("aria-label");

describe("clicks on a card", () => {
  test("a single click previews after the delay; a double-click saves and does not preview", async () => {
    vi.useFakeTimers(fakeClock);
    const { first, second, card } = showBar();
    fireEvent.click(card(first));
    act(() => vi.advanceTimersByTime(CLICK_DELAY_MS - 1));
    expect(previewShown()).toBeUndefined();
    act(() => vi.advanceTimersByTime(1));
    expect(previewShown()).toBe(`preview of ${first.filename}`);

    fireEvent.click(card(second));
    fireEvent.click(card(second));
    fireEvent.doubleClick(card(second));
    act(() => vi.advanceTimersByTime(CLICK_DELAY_MS * 2));
    vi.useRealTimers();
    expect(previewShown()).toBe(`preview of ${first.filename}`);
    await screen.findByText(`${second.filename} saved to Downloads`);
  });

  test("a click on another card starts its own delay", () => {
    vi.useFakeTimers(fakeClock);
    const { first, second, card } = showBar();
    fireEvent.click(card(first));
    fireEvent.click(card(second));
    act(() => vi.advanceTimersByTime(CLICK_DELAY_MS));
    expect(previewShown()).toBe(`preview of ${second.filename}`);
  });

  test.each(["Enter", " "])("%j on a card's file button previews at once; the preview closes through its callback", (key) => {
    const { first, card } = showBar();
    fireEvent.keyDown(within(card(first)).getByRole("button", { name: (name) => name.startsWith(first.filename) }), { key });
    expect(previewShown()).toBe(`preview of ${first.filename}`);
    fireEvent.click(screen.getByText("close preview"));
    expect(previewShown()).toBeUndefined();
  });

  test("a card is a group named by its file, of buttons side by side: none holds another", () => {
    const { first, card } = showBar();
    expect(screen.getByRole("group", { name: first.filename })).toBe(card(first));
    expect(within(card(first)).getAllByRole("button").map((button) => button.getAttribute("aria-label") ?? button.textContent)).toEqual([
      `${first.filename}${formatSize(first.sizeBytes)}`,
      `Preview ${first.filename}`,
      `Save ${first.filename} to Downloads`,
      `Send ${first.filename} to Finance`,
      `Keep ${first.filename} as a document`,
    ]);
    expect(document.querySelector("button button, button [role=button], [role=button] button")).toBeNull();
  });

  test("the action buttons do not reach the card", () => {
    vi.useFakeTimers(fakeClock);
    const { first } = showBar();
    fireEvent.click(screen.getByRole("button", { name: `Send ${first.filename} to Finance` }));
    act(() => vi.advanceTimersByTime(CLICK_DELAY_MS));
    expect(previewShown()).toBeUndefined();
    expect(screen.getByRole("dialog", { name: `finance for ${first.id}` })).toBeTruthy();
    fireEvent.click(screen.getByText("close finance"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("bytes, save and keep against the stand-in", () => {
  test("a preview and a later save share one download of the bytes", async () => {
    const { first, bytes } = showBar();
    fireEvent.click(screen.getByRole("button", { name: `Preview ${first.filename}` }));
    const shown = await previews.at(-1)?.bytes();
    expect(Buffer.from(shown ?? []).equals(bytes.get(first.id) ?? Buffer.alloc(0))).toBe(true);
    expect(previews.at(-1)).toMatchObject({ filename: first.filename, mimeType: first.mimeType });

    fireEvent.click(screen.getByRole("button", { name: `Save ${first.filename} to Downloads` }));
    await screen.findByText(`${first.filename} saved to Downloads`);
    expect(rig.callsOf("attachment")).toEqual([[first.id]]);
    expect(Buffer.from(files.get(`${FAKE_DOWNLOADS}/${first.filename}`) ?? []).equals(bytes.get(first.id) ?? Buffer.alloc(0))).toBe(true);
  });

  test("a card shows Saving… while its save runs; a second save takes a numbered name", async () => {
    const { first, card } = showBar();
    const save = () => fireEvent.click(screen.getByRole("button", { name: `Save ${first.filename} to Downloads` }));
    save();
    expect([card(first).className, card(first).querySelector(".attachment-size")?.textContent]).toEqual(["attachment-card is-busy", "Saving…"]);
    await screen.findByText(`${first.filename} saved to Downloads`);
    expect(card(first).className).toBe("attachment-card");
    save();
    const numbered = first.filename.replace(/\.pdf$/, " (2).pdf");
    await screen.findByText(`${numbered} saved to Downloads`);
  });

  test("a failed download shows its own text as a failed note and leaves the card idle", async () => {
    rig.harness.standin.controls.addFault({
      op: "attachment",
      kind: "status",
      status: 503,
      envelope: { code: "CONNECTOR_OFFLINE", message: "The mail connector is offline" },
    });
    const { first, card } = showBar();
    fireEvent.doubleClick(card(first));
    await screen.findByText("The mail connector is offline");
    expect([note()?.className, card(first).className, files.size]).toEqual(["attachment-note is-failed", "attachment-card", 0]);
  });

  test.each([
    ["against the message's reference", true, "kept against this reference"],
    ["in Documents without one", false, "kept in Documents"],
  ])("keeping stores the file %s and marks the card kept", async (_case, withReference, text) => {
    const reference = rig.harness.standin.state.world.references[0];
    const referenceId = withReference ? (reference?.id ?? null) : null;
    const before = rig.harness.standin.state.world.files.length;
    const { first } = showBar(referenceId);
    fireEvent.click(screen.getByRole("button", { name: `Keep ${first.filename} as a document` }));
    await screen.findByText(`${first.filename} ${text}`);
    const keep = screen.getByRole("button", { name: `Keep ${first.filename} as a document` }) as HTMLButtonElement;
    expect([keep.disabled, keep.title, keep.className]).toEqual([true, "Kept as a document", "icon-button is-on"]);
    const kept = rig.harness.standin.state.world.files.slice(before);
    expect(kept.map((f) => [f.filename, f.referenceId])).toEqual([[first.filename, referenceId]]);
  });

  test("a refused keep shows a failed note and the card stays unkept", async () => {
    rig.harness.standin.controls.addFault({ op: "keepAttachment", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Only members with full access can keep files" } });
    const { first } = showBar();
    fireEvent.click(screen.getByRole("button", { name: `Keep ${first.filename} as a document` }));
    await screen.findByText("Only members with full access can keep files");
    await settled();
    const keep = screen.getByRole("button", { name: `Keep ${first.filename} as a document` }) as HTMLButtonElement;
    expect([keep.disabled, note()?.className]).toEqual([false, "attachment-note is-failed"]);
  });
});
