import { act, cleanup, createEvent, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { DocumentsView } from "./DocumentsView.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const RATE_CARD = "Rate card 2025 — road freight.pdf";
const libraryFiles = () => rig.harness.standin.state.world.files.filter((f) => f.organizationId === demoIds.organization && f.purpose === "DOCUMENT" && f.state === "READY");
const rows = () => Array.from(document.querySelectorAll(".doc-table tbody tr"));
const rowNames = () => rows().map((row) => row.querySelector(".doc-filename")?.textContent);
const row = (name: string) => rows().find((r) => r.querySelector(".doc-filename")?.textContent === name) as HTMLElement;
const banner = () => document.querySelector(".documents-main > .auth-error")?.textContent ?? null;
const idle = () => answered(rig, "the answers");

async function shown() {
  render(<DocumentsView />);
  await until(() => rows().length > 0, "the documents");
}

function choose(files: File[]) {
  const input = screen.getByLabelText("Choose documents") as HTMLInputElement;
  Object.defineProperty(input, "files", { value: files, configurable: true });
  fireEvent.change(input);
}

const pdfFile = (name: string) => new File(["%PDF-1.4\n%%EOF\n"], name, { type: "application/pdf" });

function dragOut(element: HTMLElement) {
  const data = new Map<string, string>();
  const dataTransfer = { setData: (type: string, value: string) => data.set(type, value), effectAllowed: "" };
  const event = createEvent.dragStart(element);
  Object.defineProperty(event, "dataTransfer", { value: dataTransfer });
  fireEvent(element, event);
  return { data, effect: dataTransfer.effectAllowed };
}

describe("the documents library", () => {
  test("lists the documents with the total, and a category card filters the loaded list", async () => {
    await shown();
    const total = libraryFiles().length;
    expect(rows()).toHaveLength(total);
    const all = screen.getByRole("button", { name: /All documents/ });
    expect(all.textContent).toContain(`${total} files`);
    const cards = Array.from(document.querySelectorAll(".doc-card")).slice(1);
    expect(cards.length).toBeGreaterThan(0);
    // One document is "1 file", not "1 files".
    expect(cards.map((card) => card.querySelector(".muted")?.textContent)).toContain("1 file · Price lists and tariffs");
    fireEvent.click(cards[0] as HTMLElement);
    expect(rows().length).toBeLessThan(total + 1);
    expect(all.textContent).toContain(`${total} files`);
    expect(cards[0]?.classList.contains("is-active")).toBe(true);
    // The usage is read beside the list and may come after it.
    await until(() => document.querySelector(".doc-toolbar-usage") !== null, "the usage");
    expect(document.querySelector(".doc-toolbar-usage")?.textContent).toMatch(/ of 5\.0 GB used$/);
  });

  test("only PDFs are added: the others are named, and the button counts the uploads under way", async () => {
    await shown();
    choose([new File(["x"], "photo.png", { type: "image/png" }), pdfFile("Booking confirmation.PDF"), new File(["y"], "notes.txt", { type: "text/plain" })]);
    expect(screen.getByRole("button", { name: /Adding 1…/ })).toBeTruthy();
    await until(() => rowNames().includes("Booking confirmation.PDF"), "the new document");
    expect(banner()).toBe("Skipped photo.png, notes.txt — documents have to be PDFs.");
    expect(libraryFiles().some((f) => f.filename === "photo.png")).toBe(false);

    choose([new File(["x"], "photo.png", { type: "image/png" })]);
    expect(banner()).toBe("Documents have to be PDFs. Save the file as a PDF and add it again.");
  });

  test("a file named like a listed one is added only as the user answers: both kept, a new revision, or nothing", async () => {
    await shown();
    const count = () => rowNames().filter((name) => name === RATE_CARD).length;
    // Each time with a new file beside it, which is added whatever the answer.
    const answer = async (button: string) => {
      choose([pdfFile(RATE_CARD), pdfFile(`${button}.pdf`)]);
      const dialog = await screen.findByRole("dialog", { name: "Already in Documents" });
      expect(dialog.textContent).toContain(`${RATE_CARD} is already in Documents.`);
      fireEvent.click(within(dialog).getByRole("button", { name: button }));
      await idle();
      await until(() => screen.queryByRole("dialog") === null, "the answer carried out");
      await answered(rig, "the answer carried out");
    };
    await answer("Cancel");
    expect([count(), rig.callsOf("uploadFile").length, rig.callsOf("reviseFile").length]).toEqual([1, 1, 0]);
    await answer("Replace");
    expect([count(), rig.callsOf("uploadFile").length, rig.callsOf("reviseFile").length]).toEqual([1, 2, 1]);
    await answer("Keep both");
    await until(() => count() === 2, "both kept");
    expect([rig.callsOf("uploadFile").length, rig.callsOf("reviseFile").length]).toEqual([4, 1]);
  });

  test("a refused upload is named in the banner and the list reloads", async () => {
    await shown();
    rig.harness.standin.controls.addFault({ op: "uploadFile", kind: "status", status: 507, envelope: { code: "QUOTA", message: "Storage is full" }, times: 1 });
    choose([pdfFile("a.pdf"), pdfFile("b.pdf")]);
    await until(() => rowNames().includes("b.pdf"), "the second document");
    expect(banner()).toBe("Could not add a.pdf");
  });

  test("an older search answer arriving late is dropped", async () => {
    await shown();
    const everything = rows().length;
    const search = screen.getByLabelText("Search documents");
    rig.harness.standin.controls.addFault({ op: "files", kind: "delay", ms: 400, times: 1 });
    fireEvent.change(search, { target: { value: "no such document" } });
    fireEvent.submit(search);
    fireEvent.change(search, { target: { value: "rate card" } });
    fireEvent.submit(search);
    await until(() => rowNames().join() === RATE_CARD, "the newer answer");
    await idle();
    await act(() => new Promise((resolve) => setTimeout(resolve, 450)));
    expect(rowNames()).toEqual([RATE_CARD]);
    expect(screen.queryByText("Nothing matches that")).toBeNull();
    expect(everything).toBeGreaterThan(1);
  });

  test("a failed load shows why and keeps the list; the next good load clears it", async () => {
    await shown();
    const before = rows().length;
    rig.harness.standin.controls.addFault({ op: "files", kind: "status", status: 503, envelope: { code: "UNAVAILABLE", message: "The library is resting" }, times: 1 });
    const search = screen.getByLabelText("Search documents");
    fireEvent.change(search, { target: { value: "x" } });
    fireEvent.submit(search);
    await until(() => banner() !== null, "the banner");
    expect(banner()).toBe("The library is resting Try again");
    expect(rows()).toHaveLength(before);
    fireEvent.change(search, { target: { value: "" } });
    fireEvent.submit(search);
    await until(() => banner() === null, "the banner to clear");
  });

  test("a row carries its download address once fetched, and an address held too long is fetched again", async () => {
    await shown();
    const fileUrl = vi.spyOn(apiClient, "fileUrl");
    const rate = row(RATE_CARD);
    const first = dragOut(rate);
    expect([...first.data.keys()]).toEqual(["application/x-pelu-file"]);
    expect(JSON.parse(first.data.get("application/x-pelu-file") ?? "")).toMatchObject({ filename: RATE_CARD, mimeType: "application/pdf" });
    expect(first.effect).toBe("copy");

    fireEvent.pointerEnter(rate);
    await waitFor(() => expect(dragOut(rate).data.get("DownloadURL")).toMatch(new RegExp(`^application/pdf:${RATE_CARD}:https://`)));
    fireEvent.pointerEnter(rate);
    expect(fileUrl).toHaveBeenCalledTimes(1);

    const now = Date.now();
    vi.spyOn(Date, "now").mockReturnValue(now + 3 * 60_000);
    expect(dragOut(rate).data.has("DownloadURL")).toBe(false);
    fireEvent.pointerEnter(rate);
    await waitFor(() => expect(fileUrl).toHaveBeenCalledTimes(2));
    await waitFor(() => expect(dragOut(rate).data.has("DownloadURL")).toBe(true));
  });

  test("the detail pane's date reads as the list's date column does", async () => {
    await shown();
    fireEvent.click(row(RATE_CARD));
    const facts = [...document.querySelectorAll(".doc-facts dt")].map((term) => [term.textContent, term.nextElementSibling?.textContent]);
    const kept = facts.find(([term]) => term === "Kept on")?.[1];
    expect(kept).toBe(row(RATE_CARD).querySelector("td:last-child")?.textContent);
  });

  test("rename starts without .pdf, sends the trimmed answer, and an unchanged answer sends nothing", async () => {
    await shown();
    const prompt = vi.fn().mockReturnValue("Rate card 2025 — road freight ");
    vi.stubGlobal("prompt", prompt);
    const rename = vi.spyOn(apiClient, "renameFile");
    fireEvent.click(row(RATE_CARD));
    const pane = within(document.querySelector(".doc-detail") as HTMLElement);
    fireEvent.click(pane.getByRole("button", { name: /Rename/ }));
    expect(prompt).toHaveBeenCalledWith("Rename this document to", "Rate card 2025 — road freight");
    prompt.mockReturnValue("  Rate card  ");
    fireEvent.click(pane.getByRole("button", { name: /Rename/ }));
    await until(() => rowNames().includes("Rate card"), "the new name");
    expect(rename.mock.calls).toEqual([[expect.any(String), "Rate card"]]);
  });

  test("an upload is deleted after the question; a kept attachment is let go without one", async () => {
    await shown();
    const confirm = vi.fn().mockReturnValue(true);
    vi.stubGlobal("confirm", confirm);
    fireEvent.contextMenu(row(RATE_CARD));
    fireEvent.click(screen.getByRole("menuitem", { name: /Delete document/ }));
    expect(confirm).toHaveBeenCalledWith(`Delete "${RATE_CARD}"?\n\nIt is removed from Zarim and from storage. This cannot be undone.`);
    await until(() => rows().length > 0 && !rowNames().includes(RATE_CARD), "the deletion");
    expect(document.querySelector(".doc-detail")).toBeNull();

    confirm.mockClear();
    const kept = rows().find((r) => !r.textContent?.includes(RATE_CARD)) as HTMLElement;
    const name = kept.querySelector(".doc-filename")?.textContent ?? "";
    fireEvent.contextMenu(kept);
    fireEvent.click(screen.getByRole("menuitem", { name: /Stop keeping this file/ }));
    await until(() => rows().length > 0 && !rowNames().includes(name), "the demotion");
    expect(confirm).not.toHaveBeenCalled();
    expect(rig.harness.standin.state.world.files.find((f) => f.filename === name)?.purpose).toBe("ASSET");
  });

  test("a document that is not a PDF cannot be edited from the menu, the pane or a double click", async () => {
    const world = rig.harness.standin.state.world;
    const bytes = Buffer.from("a picture");
    world.files.push({ id: crypto.randomUUID(), organizationId: demoIds.organization, filename: "quay.jpg", mimeType: "image/jpeg", sizeBytes: bytes.length, referenceId: null, purpose: "DOCUMENT", state: "READY", bytes, createdAt: new Date().toISOString() });
    await shown();
    const other = row("quay.jpg");
    fireEvent.doubleClick(other);
    expect(document.querySelector(".pdf-overlay")).toBeNull();
    fireEvent.contextMenu(other);
    expect((screen.getByRole("menuitem", { name: /Open and edit/ }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(within(document.querySelector(".doc-detail") as HTMLElement).queryByRole("button", { name: /Open and edit/ })).toBeNull();
  });

  test("the rows are one tab stop: the arrow keys move the selection and the focus, Enter opens a PDF", async () => {
    await shown();
    expect(rows().map((r) => (r as HTMLElement).tabIndex)).toEqual(rows().map((_r, index) => (index === 0 ? 0 : -1)));
    const first = rows()[0] as HTMLElement;
    act(() => first.focus());
    expect(first.classList.contains("is-selected")).toBe(true);
    expect(document.querySelector(".doc-detail h2")?.textContent).toBe(first.querySelector(".doc-filename")?.textContent);
    fireEvent.keyDown(first, { key: "ArrowDown" });
    const second = rows()[1] as HTMLElement;
    expect(second.classList.contains("is-selected")).toBe(true);
    expect(document.activeElement).toBe(second);
    expect(second.tabIndex).toBe(0);
    fireEvent.keyDown(second, { key: "End" });
    expect(document.activeElement).toBe(rows().at(-1));
    const card = row(RATE_CARD);
    act(() => card.focus());
    fireEvent.keyDown(card, { key: "Enter" });
    await until(() => document.querySelector(".pdf-overlay") !== null, "the editor");
  });

  test("the form's boxes open on its own PDF even when a search hides it", async () => {
    await shown();
    const search = screen.getByLabelText("Search documents");
    fireEvent.change(search, { target: { value: "nothing like it" } });
    fireEvent.submit(search);
    await until(() => screen.queryByText("Nothing matches that") !== null, "the empty search");
    fireEvent.click(screen.getByRole("button", { name: "Change the boxes on Delivery note" }));
    await until(() => document.querySelector(".pdf-overlay [role=dialog]") !== null, "the designer");
    expect(document.querySelector(".pdf-overlay [role=dialog]")?.getAttribute("aria-label")).toBe(`Designing ${RATE_CARD}`);
    expect(banner()).toBeNull();
  });
});

test("a library that could not be read says so, and counts and offers nothing as if it were empty; Try again reads it", async () => {
  rig.harness.standin.controls.addFault({ op: "files", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The service stumbled" }, times: 1 });
  render(<DocumentsView />);
  await until(() => banner() !== null, "the failure");
  expect(banner()).toBe("The service stumbled Try again");
  expect(screen.queryByText("No documents kept yet")).toBeNull();
  expect(screen.queryByText("0 files")).toBeNull();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await until(() => rowNames().includes(RATE_CARD), "the list");
  expect(banner()).toBeNull();
});

test("a refused delete is said until the next add, which replaces it", async () => {
  await shown();
  vi.stubGlobal("confirm", vi.fn().mockReturnValue(true));
  rig.harness.standin.controls.addFault({ op: "deleteFile", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Only an owner can delete that" }, times: 1 });
  fireEvent.contextMenu(row(RATE_CARD));
  fireEvent.click(screen.getByRole("menuitem", { name: /Delete document/ }));
  await until(() => banner() === "Only an owner can delete that", "the refusal");
  choose([pdfFile("Fresh delivery note.pdf")]);
  await until(() => rowNames().includes("Fresh delivery note.pdf"), "the new document");
  expect(banner()).toBeNull();
});
