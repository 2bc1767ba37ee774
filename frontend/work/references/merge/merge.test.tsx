import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { Reference } from "../../../core/contract/index.js";
import { useWorkStore } from "../../../core/stores/index.js";
import { mailWorld, until } from "../../../core/stores/testing/standinStores.js";
import { collectingUnhandled } from "../../../core/stores/testing/unhandled.js";
import { DuplicateCodeBanner, MergeReferenceDialog, MergeUndoBar, SplitReferenceDialog } from "./index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";

const rig = screenRig();
beforeEach(async () => {
  await act(() => useWorkStore.getState().loadReferences());
  rig.calls.length = 0;
});
afterEach(cleanup);

const world = () => rig.harness.standin.state.world;
const listed = () => useWorkStore.getState().references;
const withMail = () => listed().filter((r) => r.messageCount >= 2) as [Reference, Reference, ...Reference[]];
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const refuse = (op: string, message = "Not now") =>
  rig.harness.standin.controls.addFault({ op, kind: "status", status: 409, envelope: { code: "CONFLICT", message }, times: 1 });

async function openDetail(reference: Reference) {
  await act(() => useWorkStore.getState().openReference(reference.id));
  rig.calls.length = 0;
}

describe("merge and undo", () => {
  test("offers the loaded list but the open reference; merging ends the detail and the bar puts it back", async () => {
    const [open, target] = withMail();
    await openDetail(open);
    const onMerged = vi.fn();
    render(<MergeReferenceDialog reference={open} onClose={() => {}} onMerged={onMerged} />);
    const select = screen.getByLabelText(`Merge “${open.title}” into`) as HTMLSelectElement;
    const options = [...select.options].map((o) => o.textContent);
    // The demo workspace calls its references shipments, and so does the dialog.
    expect(screen.getByRole("heading").textContent).toBe("Merge this into another shipment");
    expect(options).toEqual(["Choose a shipment…", ...listed().filter((r) => r.id !== open.id).map((r) => r.title)]);
    expect(button("Merge").disabled).toBe(true);

    fireEvent.change(select, { target: { value: target.id } });
    fireEvent.click(button("Merge"));
    await act(() => until(() => onMerged.mock.calls.length === 1, "the merged action"));
    expect(rig.callsOf("mergeReferences")).toEqual([[open.id, target.id]]);
    expect(rig.callsOf("references").length).toBe(1);
    expect(useWorkStore.getState().activeReference).toBeNull();
    const merged = listed().find((r) => r.id === target.id);
    expect(merged?.messageCount).toBe(open.messageCount + target.messageCount);
    expect(merged?.externalIds.map((c) => c.value)).toEqual([...target.externalIds, ...open.externalIds].map((c) => c.value));

    cleanup();
    rig.calls.length = 0;
    const onForget = vi.fn();
    render(<MergeUndoBar mergeId={onMerged.mock.calls[0]?.[0] as string} onForget={onForget} />);
    expect(screen.getByText("Merged. This can still be put back.")).toBeTruthy();
    fireEvent.click(button("Undo"));
    await until(() => rig.callsOf("references").length === 1 && useWorkStore.getState().referencesLoading === false, "the reload");
    await answered(rig, "the reload");
    expect(onForget).toHaveBeenCalledOnce();
    const back = listed().find((r) => r.id === open.id);
    expect([back?.state, back?.messageCount, back?.externalIds]).toEqual(["ACTIVE", open.messageCount, open.externalIds]);
  });

  test("a refused merge keeps the dialog and the detail, and reaches the notices", async () => {
    const [open, target] = withMail();
    await openDetail(open);
    refuse("mergeReferences", "Those cannot be merged");
    const onMerged = vi.fn();
    await collectingUnhandled(async (unhandled) => {
      render(<MergeReferenceDialog reference={open} onClose={() => {}} onMerged={onMerged} />);
      fireEvent.change(screen.getByRole("combobox"), { target: { value: target.id } });
      fireEvent.click(button("Merge"));
      await act(() => until(() => unhandled.length === 1, "the unhandled failure"));
      expect(unhandled[0]).toMatchObject({ name: "ApiError", message: "Those cannot be merged" });
    });
    expect(button("Merge").disabled).toBe(false);
    expect(onMerged).not.toHaveBeenCalled();
    expect(useWorkStore.getState().activeReference?.id).toBe(open.id);
    expect(rig.callsOf("references")).toEqual([]);
  });

  test("a refused undo keeps the bar; Dismiss forgets the merge without a request", async () => {
    refuse("undoMerge");
    const onForget = vi.fn();
    await collectingUnhandled(async (unhandled) => {
      render(<MergeUndoBar mergeId={crypto.randomUUID()} onForget={onForget} />);
      fireEvent.click(button("Undo"));
      await act(() => until(() => unhandled.length === 1, "the unhandled failure"));
    });
    expect(onForget).not.toHaveBeenCalled();
    fireEvent.click(button("Dismiss"));
    expect(onForget).toHaveBeenCalledOnce();
    expect(rig.callsOf("undoMerge").length).toBe(1);
  });
});

describe("closing the dialogs", () => {
  const reference = { id: crypto.randomUUID(), title: "Some job" };
  const ways: [string, () => void][] = [
    ["Cancel", () => fireEvent.click(button("Cancel"))],
    ["the close button", () => fireEvent.click(button("Close"))],
    ["a press outside", () => fireEvent.mouseDown(document.querySelector(".modal-backdrop") as Element)],
    ["Escape", () => fireEvent.keyDown(document.body, { key: "Escape" })],
  ];
  test.each(ways)("%s closes the split dialog and, but for Escape, the merge dialog", (way, press) => {
    for (const [dialog, closesOnEscape] of [["merge", false], ["split", true]] as const) {
      const onClose = vi.fn();
      render(
        dialog === "merge" ? (
          <MergeReferenceDialog reference={reference} onClose={onClose} onMerged={() => {}} />
        ) : (
          <SplitReferenceDialog reference={reference} onClose={onClose} />
        ),
      );
      press();
      expect(onClose).toHaveBeenCalledTimes(way === "Escape" && !closesOnEscape ? 0 : 1);
      fireEvent.mouseDown(screen.getByRole("dialog"));
      expect(onClose.mock.calls.length).toBeLessThanOrEqual(1);
      cleanup();
    }
  });
});

describe("split", () => {
  const rowOf = (subject: string) => screen.getAllByText(subject)[0]?.closest("label") as HTMLElement;

  test("moves the ticked messages, in the order ticked, into a new reference that the detail then shows", async () => {
    const [open] = withMail();
    await openDetail(open);
    const onClose = vi.fn();
    render(<SplitReferenceDialog reference={open} onClose={onClose} />);
    await waitFor(() => expect(document.querySelectorAll(".split-list li").length).toBeGreaterThan(1));
    expect(rig.callsOf("referenceEmails")).toEqual([[open.id, { limit: 200 }]]);
    const mails = await rig.context.api.referenceEmails(open.id);
    const [newest, older] = mails as [(typeof mails)[number], (typeof mails)[number]];

    const name = screen.getByLabelText("Name the new reference");
    const splitButton = () => button(/^Split/);
    expect([splitButton().textContent, splitButton().disabled]).toEqual(["Split 0 out", true]);
    fireEvent.click(within(rowOf(older.subject ?? "")).getByRole("checkbox"));
    fireEvent.click(within(rowOf(newest.subject ?? "")).getByRole("checkbox"));
    for (const [typed, enabled] of [["", false], [" x ", false], ["  Second job ", true]] as const) {
      fireEvent.change(name, { target: { value: typed } });
      expect([splitButton().textContent, splitButton().disabled]).toEqual(["Split 2 out", !enabled]);
    }

    fireEvent.click(splitButton());
    await act(() => until(() => onClose.mock.calls.length === 1, "the dialog to close"));
    expect(rig.callsOf("splitReference")).toEqual([[open.id, { emailIds: [older.emailId, newest.emailId], newTitle: "Second job" }]]);
    const opened = useWorkStore.getState().activeReference;
    expect(opened?.title).toBe("Second job");
    expect(listed().some((r) => r.id === opened?.id)).toBe(true);
    expect(rig.callsOf("references").length).toBe(1);
  });

  test("a refused split shows the server's message and keeps the ticks and the name", async () => {
    const [open] = withMail();
    refuse("splitReference", "That title is taken");
    const onClose = vi.fn();
    render(<SplitReferenceDialog reference={open} onClose={onClose} />);
    await waitFor(() => expect(document.querySelector(".split-list input")).toBeTruthy());
    fireEvent.click(document.querySelector(".split-list input") as Element);
    fireEvent.change(screen.getByLabelText("Name the new reference"), { target: { value: "Other" } });
    fireEvent.click(button("Split 1 out"));
    await waitFor(() => expect(document.querySelector(".auth-error")).toBeTruthy());
    expect(document.querySelector(".auth-error")?.textContent).toBe("That title is taken");
    expect((document.querySelector(".split-list input") as HTMLInputElement).checked).toBe(true);
    expect((screen.getByLabelText("Name the new reference") as HTMLInputElement).value).toBe("Other");
    expect(button("Split 1 out").disabled).toBe(false);
    expect(onClose).not.toHaveBeenCalled();
  });

  test("offers only the first 200 linked messages", async () => {
    const [open] = withMail();
    const mail = mailWorld(rig);
    for (let i = 0; i < 250 - open.messageCount; i++) mail.add({ sentAt: new Date(Date.UTC(2024, 0, 1, 0, i)).toISOString(), referenceId: open.id });
    render(<SplitReferenceDialog reference={open} onClose={() => {}} />);
    await waitFor(() => expect(document.querySelectorAll(".split-list li").length).toBeGreaterThan(0));
    expect(document.querySelectorAll(".split-list li").length).toBe(200);
  });

  test("a failed read of the linked mail leaves nothing to split", async () => {
    const [open] = withMail();
    refuse("referenceEmails");
    render(<SplitReferenceDialog reference={open} onClose={() => {}} />);
    await waitFor(() => expect(screen.getByText("This reference has no linked messages to split.")).toBeTruthy());
    expect(document.querySelector(".split-list")).toBeNull();
  });
});

describe("duplicate codes", () => {
  /** Gives the references the code, each in its own spelling. */
  function shareCode(references: Reference[], spellings: string[]) {
    references.forEach((reference, i) => {
      world().references.find((r) => r.id === reference.id)?.externalIds.push({ id: crypto.randomUUID(), label: "ref", value: spellings[i] ?? "" });
    });
  }

  async function reloadList() {
    rig.cache.invalidate();
    await act(() => useWorkStore.getState().loadReferences());
    rig.calls.length = 0;
  }

  test("merges the others of a group into the reference with the most mail, one after the other", async () => {
    const [a, b, c] = [...listed()].filter((r) => r.state === "ACTIVE").sort((x, y) => x.messageCount - y.messageCount).slice(-3) as [Reference, Reference, Reference];
    shareCode([a, b, c], ["TR-77001", "tr 77001", "TR77001"]);
    await reloadList();
    render(<DuplicateCodeBanner />);
    const row = document.querySelector(".merge-banner-row") as HTMLElement;
    expect(row.textContent).toContain("Code TR77001 appears in 3 references — probably one job answered from two accounts.");
    const order = listed().filter((r) => [a.id, b.id, c.id].includes(r.id));
    const kept = [...order].sort((x, y) => y.messageCount - x.messageCount)[0] as Reference;
    fireEvent.click(within(row).getByRole("button", { name: `Merge into "${kept.title}"` }));
    expect((within(row).getByRole("button") as HTMLButtonElement).textContent).toBe("Merging…");

    await waitFor(() => expect(document.querySelector(".merge-banner")).toBeNull());
    expect(rig.callsOf("mergeReferences")).toEqual(order.filter((r) => r !== kept).map((r) => [r.id, kept.id]));
    expect(rig.callsOf("references").length).toBe(1);
  });

  test("a refused merge stops the group there, does not reload and frees the button", async () => {
    const [a, b, c] = listed() as [Reference, Reference, Reference];
    shareCode([a, b, c], ["FX-40400", "FX-40400", "FX-40400"]);
    await reloadList();
    refuse("mergeReferences");
    await collectingUnhandled(async (unhandled) => {
      render(<DuplicateCodeBanner />);
      fireEvent.click(screen.getByRole("button", { name: /^Merge into/ }));
      await act(() => until(() => unhandled.length === 1, "the unhandled failure"));
    });
    expect(rig.callsOf("mergeReferences").length).toBe(1);
    expect(rig.callsOf("references")).toEqual([]);
    expect((screen.getByRole("button", { name: /^Merge into/ }) as HTMLButtonElement).disabled).toBe(false);
  });
});
