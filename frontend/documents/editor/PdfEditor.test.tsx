import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { openPdf } from "../pdf/pdfReader.js";
import { EditablePdf } from "../pdf/pdfWriter.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { PDF_LOCKED, PDF_PROTECTED, tooLong } from "../pdf/pdfSentences.js";
import { makeFormPdf } from "../testing/pdfFixtures.js";
import { producerFixture } from "../testing/producerFixtures.js";
import { answerCloseQuestion, closeQuestion } from "../testing/closeQuestion.js";
import { PdfEditor } from "./PdfEditor.js";

beforeAll(useRendererInThisThread);

/** A stored file whose revisions pile up as the editor saves them. */
async function serve() {
  const revisions = [await makeFormPdf()];
  vi.spyOn(apiClient, "fileBytes").mockImplementation(async () => (revisions.at(-1) ?? new Uint8Array()).slice().buffer);
  const revise = vi.spyOn(apiClient, "reviseFile").mockImplementation(async (_id, bytes) => {
    revisions.push(bytes.slice());
  });
  return { revisions, revise };
}

async function pageText(bytes: Uint8Array): Promise<string[]> {
  const opening = openPdf(bytes.slice());
  const items = await (await (await opening.promise).page(1)).textItems();
  await opening.destroy();
  return items.map((item) => item.str);
}

const side = () => within(document.querySelector(".pdf-side") as HTMLElement);
const header = () => document.querySelector(".pdf-title .muted")?.textContent;
const banner = () => document.querySelector(".auth-error")?.textContent;
const save = () => fireEvent.click(screen.getByRole("button", { name: "Save" }));

function clickPage(x: number, y: number) {
  const page = screen.getByTestId("editor-page");
  vi.spyOn(page, "getBoundingClientRect").mockReturnValue({ left: 0, top: 0, width: 595, height: 842, right: 595, bottom: 842, x: 0, y: 0, toJSON: () => ({}) });
  fireEvent.click(page, { clientX: x, clientY: y });
}

async function open(props: { onSaved?: () => void } = {}) {
  const onClose = vi.fn();
  render(<PdfEditor fileId="f-1" filename="Form" onClose={onClose} {...props} />);
  await waitFor(() => expect(header()).toBe("1 page · 5 of 7 filled"));
  return { onClose };
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("the PDF editor", () => {
  test("fills the form, saves a revision, reopens what was saved, and a later stamp saves a second one", async () => {
    const { revisions, revise } = await serve();
    const onSaved = vi.fn();
    await open({ onSaved });
    expect(side().queryByRole("radio")).toBeNull();
    fireEvent.change(side().getByLabelText("Customer name"), { target: { value: "Nordic Freight AB" } });
    fireEvent.click(side().getByLabelText("Approved"));
    expect(header()).toBe("1 page · 4 of 7 filled · unsaved changes");

    save();
    await waitFor(() => expect(screen.getByText("Saved")).toBeTruthy());
    expect(revise).toHaveBeenCalledWith("f-1", expect.any(Uint8Array));
    await waitFor(() => expect(header()).toBe("1 page"));
    expect(side().getByText("Saved as a flat copy")).toBeTruthy();
    expect(onSaved).toHaveBeenCalledTimes(1);
    const first = revisions[1] ?? new Uint8Array();
    expect((await EditablePdf.open(first)).fields()).toEqual([]);
    expect(await pageText(first)).toEqual(expect.arrayContaining(["Nordic Freight AB", "SEK", "Hamburg"]));

    fireEvent.click(screen.getByRole("button", { name: /Tick/ }));
    clickPage(400, 200);
    expect(header()).toBe("1 page · unsaved changes");
    expect(screen.queryByText("Saved")).toBeNull();
    expect(side().getByText("X")).toBeTruthy();
    save();
    await waitFor(() => expect(revisions).toHaveLength(3));
    await waitFor(() => expect(header()).toBe("1 page"));
    expect(document.querySelector(".pdf-mark-list")).toBeNull();
    expect(side().getByText("Saved as a flat copy")).toBeTruthy();
    expect(await pageText(revisions[2] ?? new Uint8Array())).toEqual(expect.arrayContaining(["Nordic Freight AB", "X"]));
  });

  test("a text mark left empty is gone when its input loses focus; a typed one stays", async () => {
    await serve();
    await open();
    fireEvent.click(screen.getByRole("button", { name: /^.?Text$/ }));
    clickPage(100, 100);
    const input = screen.getByPlaceholderText("Type here");
    expect(document.activeElement).toBe(input);
    fireEvent.blur(input);
    expect(document.querySelector(".pdf-mark")).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: /Sign/ }));
    clickPage(200, 300);
    fireEvent.change(screen.getByPlaceholderText("Type here"), { target: { value: "Ana Costa" } });
    fireEvent.keyDown(screen.getByPlaceholderText("Type here"), { key: "Enter" });
    expect(document.querySelector(".pdf-mark.is-signature .pdf-mark-text")?.textContent).toBe("Ana Costa");
    expect(side().getByText("Ana Costa")).toBeTruthy();
  });

  test("Escape leaves the field being typed in first; with unsaved work it asks before the editor closes", async () => {
    await serve();
    const { onClose } = await open();
    const escape = () => fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
    const customer = side().getByLabelText("Customer name");
    customer.focus();
    fireEvent.change(customer, { target: { value: "Nordic Freight AB" } });
    escape();
    expect(document.activeElement).toBe(screen.getByRole("dialog"));

    fireEvent.click(screen.getByRole("button", { name: /Sign/ }));
    clickPage(200, 300);
    fireEvent.change(screen.getByPlaceholderText("Type here"), { target: { value: "Ana Costa" } });
    escape();
    expect(screen.queryByPlaceholderText("Type here")).toBeNull();
    expect(side().getByText("Ana Costa")).toBeTruthy();
    expect(closeQuestion()).toBeNull();

    escape();
    expect(document.activeElement).toBe(within(closeQuestion() as HTMLElement).getByRole("button", { name: "Keep editing" }));
    escape();
    expect(closeQuestion()).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    // The Close button asks as Escape does.
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).not.toHaveBeenCalled();
    answerCloseQuestion("Close");
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  test("Escape with nothing unsaved closes the editor without asking, also after a save", async () => {
    await serve();
    const { onClose } = await open();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);

    fireEvent.click(screen.getByRole("button", { name: /Date/ }));
    clickPage(300, 400);
    save();
    await waitFor(() => expect(header()).toBe("1 page"));
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(closeQuestion()).toBeNull();
  });

  test("a refused save shows its message and keeps the marks and the unsaved changes", async () => {
    const { revise } = await serve();
    revise.mockRejectedValue(new Error("The save was refused"));
    await open();
    fireEvent.click(screen.getByRole("button", { name: /Date/ }));
    clickPage(300, 400);
    save();
    await waitFor(() => expect(banner()).toBe("The save was refused"));
    expect(header()).toContain("unsaved changes");
    expect(document.querySelectorAll(".pdf-mark-list li")).toHaveLength(1);
  });

  test("a document that cannot be fetched shows why, and every action says it is still loading", async () => {
    vi.spyOn(apiClient, "fileBytes").mockRejectedValue("gone");
    render(<PdfEditor fileId="f-1" filename="Form" onClose={() => undefined} />);
    await waitFor(() => expect(banner()).toBe("Could not open that document"));
    save();
    await waitFor(() => expect(banner()).toBe("That document is still loading"));
  });

  test.each([
    ["locked against changes lists its fields, says it is protected and offers no save", "owner-locked-form", PDF_LOCKED, "1 page · 1 of 5 filled"],
    ["that needs a password says so instead of counting no pages", "user-locked-form", PDF_PROTECTED, "Not opened"],
  ] as const)("a form from another producer %s", async (_name, fixture, sentence, heading) => {
    vi.spyOn(apiClient, "fileBytes").mockImplementation(async () => producerFixture(fixture).buffer as ArrayBuffer);
    render(<PdfEditor fileId="f-1" filename="Booking" onClose={() => undefined} />);
    await waitFor(() => expect(header()).toBe(heading));
    if (fixture === "user-locked-form") expect(banner()).toBe(sentence);
    else {
      expect(side().getByText(sentence)).toBeTruthy();
      expect((screen.getByRole("button", { name: "Save" }) as HTMLButtonElement).disabled).toBe(true);
      expect((side().getByLabelText("Address") as HTMLInputElement).disabled).toBe(true);
    }
  });

  test("a field's length limit is the input's and is said; a longer value already in the file fails the save in a sentence", async () => {
    vi.spyOn(apiClient, "fileBytes").mockImplementation(async () => producerFixture("wordprocessor-form").buffer as ArrayBuffer);
    const revise = vi.spyOn(apiClient, "reviseFile").mockResolvedValue(undefined);
    render(<PdfEditor fileId="f-1" filename="Booking" onClose={() => undefined} />);
    const input = (await waitFor(() => side().getByLabelText("Reference"))) as HTMLInputElement;
    expect(input.maxLength).toBe(8);
    expect(input.placeholder).toBe("Up to 8 characters; leave blank to skip");
    // Pasted or scripted text is not cut by the browser's limit: the save names the field.
    fireEvent.change(input, { target: { value: "REF-204100" } });
    save();
    await waitFor(() => expect(banner()).toBe(tooLong("Reference", 8)));
    expect(revise).not.toHaveBeenCalled();
    expect(document.querySelector(".ok-pill")).toBeNull();
  });

  test("the page shows before the form has been read; until it has, the fields wait and a save says the document is still loading", async () => {
    const { revise } = await serve();
    const open = EditablePdf.open.bind(EditablePdf);
    let read: () => void = () => undefined;
    vi.spyOn(EditablePdf, "open").mockImplementation(async (bytes) => {
      await new Promise<void>((resolve) => (read = resolve));
      return open(bytes);
    });
    render(<PdfEditor fileId="f-1" filename="Form" onClose={() => undefined} />);
    await waitFor(() => expect(screen.getByTestId("editor-page").hidden).toBe(false));
    expect(header()).toBe("Opening…");
    expect(side().queryByText("Fields in this document")).toBeNull();
    save();
    await waitFor(() => expect(banner()).toBe("That document is still loading"));
    expect(revise).not.toHaveBeenCalled();
    read();
    await waitFor(() => expect(header()).toBe("1 page · 5 of 7 filled"));
    expect(side().getByLabelText("Customer name")).toBeTruthy();
  });

  test("while the file opens, the side list says nothing about its form fields", async () => {
    let answer: (bytes: ArrayBuffer) => void = () => undefined;
    vi.spyOn(apiClient, "fileBytes").mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    render(<PdfEditor fileId="f-1" filename="Form" onClose={() => undefined} />);
    expect(header()).toBe("Opening…");
    expect(side().queryByText("This document has no form fields")).toBeNull();
    answer((await makeFormPdf()).slice().buffer);
    await waitFor(() => expect(side().getByText("Fields in this document")).toBeTruthy());
  });
});
