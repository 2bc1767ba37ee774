import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { buildDocumentTemplate, buildTemplateField } from "../../core/contract/fixtures/index.js";
import { answerCloseQuestion, closeQuestion } from "../testing/closeQuestion.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { makeArtworkPdf } from "../testing/pdfFixtures.js";
import { TemplateDesigner } from "./TemplateDesigner.js";

beforeAll(useRendererInThisThread);
let artwork: Uint8Array;
beforeAll(async () => {
  artwork = await makeArtworkPdf();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

function open(templateId: string | null = null, onClose = () => undefined) {
  vi.spyOn(apiClient, "fileBytes").mockImplementation(async () => artwork.slice().buffer);
  const save = vi.spyOn(apiClient, "saveTemplate").mockResolvedValue({ id: "t-9" });
  const onSaved = vi.fn();
  render(<TemplateDesigner fileId="f-1" filename="Delivery note.PDF" templateId={templateId} onClose={onClose} onSaved={onSaved} />);
  return { save, onSaved };
}

const loaded = () => waitFor(() => expect(screen.getByRole("button", { name: /Find the boxes/ }).hasAttribute("disabled")).toBe(false));
const saveButton = () => screen.getByRole("button", { name: "Save template" });
const banner = () => document.querySelector(".auth-error")?.textContent;

describe("TemplateDesigner", () => {
  test("found boxes are reviewed, named and saved as an overlay on the file; a second search finds nothing new", async () => {
    const { save, onSaved } = open();
    await loaded();
    expect((screen.getByLabelText("Template name") as HTMLInputElement).value).toBe("Delivery note");
    fireEvent.click(screen.getByRole("button", { name: /Find the boxes/ }));
    const review = await screen.findByRole("dialog", { name: "Boxes found on this document" });
    expect(within(review).getByText("Found 6 boxes")).toBeTruthy();
    expect(within(review).getByText(/1 picture found — those become logo boxes\. 3 already have wording/)).toBeTruthy();
    fireEvent.click(within(review).getByLabelText("Use Address"));
    const names = within(review).getAllByPlaceholderText("Name this box");
    fireEvent.change(names[0] as HTMLElement, { target: { value: " Customer " } });
    fireEvent.click(within(review).getByRole("button", { name: "Use 5 boxes" }));
    expect(screen.queryByRole("dialog", { name: "Boxes found on this document" })).toBeNull();
    expect(screen.getByText("Template · 5 boxes")).toBeTruthy();
    // A box over the page's own wording names itself off that wording; the others inside.
    const labels = Array.from(document.querySelectorAll(".design-box-label"), (label) => [label.textContent, label.classList.contains("is-over-wording")]);
    expect(labels).toEqual([
      ["Customer", false],
      ["Field 3", true],
      ["Logo 1", true],
      ["Ship by 12/03/2027 from Gothenburg", true],
      ["Total: 1 250,00 SEK", true],
    ]);
    expect((screen.getByPlaceholderText("Group name") as HTMLInputElement).value).toBe("Customer");

    fireEvent.click(saveButton());
    await waitFor(() => expect(onSaved).toHaveBeenCalledWith("t-9"));
    const sent = save.mock.calls[0]?.[0];
    expect(sent).toMatchObject({ id: null, name: "Delivery note", kind: "PDF_OVERLAY", contentHtml: null, pdfFileId: "f-1" });
    expect(sent?.fields.map((f) => [f.label, f.kind, f.defaultValue ?? null])).toEqual([
      ["Customer", "TEXT", null],
      ["Field 3", "TEXT", "Order 4711"],
      ["Logo 1", "IMAGE", null],
      ["Ship by 12/03/2027 from Gothenburg", "TEXT", "Ship by 12/03/2027 from Gothenburg"],
      ["Total: 1 250,00 SEK", "TEXT", "Total: 1 250,00 SEK"],
    ]);
    expect(sent?.fields.some((f) => "from" in f || "labelled" in f || "currentText" in f)).toBe(false);

    fireEvent.click(screen.getByRole("button", { name: /Find the boxes/ }));
    fireEvent.click(await screen.findByRole("button", { name: "Use 1 box" }));
    fireEvent.click(screen.getByRole("button", { name: /Find the boxes/ }));
    await waitFor(() => expect(banner()).toBe("Everything it found is already placed."));
  });

  test("a stored template opens without its unplaced fields and saves back only the placed ones", async () => {
    const placed = buildTemplateField({ key: "a", label: "Client", keptMember: { x: 1 } });
    vi.spyOn(apiClient, "template").mockResolvedValue(buildDocumentTemplate({ id: "t-1", name: "Voucher", fields: [placed, buildTemplateField({ key: "b", rect: undefined })] }));
    const { save } = open("t-1");
    await loaded();
    expect((screen.getByLabelText("Template name") as HTMLInputElement).value).toBe("Voucher");
    fireEvent.click(saveButton());
    await waitFor(() => expect(save).toHaveBeenCalledTimes(1));
    expect(save.mock.calls[0]?.[0]).toMatchObject({ id: "t-1", fields: [placed] });
  });

  test("a placed box goes back to Select, and a blank label is refused with its box selected", async () => {
    const { save } = open();
    await loaded();
    const page = screen.getByTestId("designer-page");
    vi.spyOn(page, "getBoundingClientRect").mockReturnValue({ left: 0, top: 0, width: 500, height: 700, right: 500, bottom: 700, x: 0, y: 0, toJSON: () => ({}) });
    fireEvent.click(screen.getByRole("button", { name: "Text box" }));
    expect(page.classList.contains("is-placing")).toBe(true);
    fireEvent.click(page, { clientX: 250, clientY: 350 });
    expect(page.classList.contains("is-placing")).toBe(false);
    expect(screen.getByText("Template · 1 box")).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText("Group name"), { target: { value: "   " } });
    fireEvent.click(page, { clientX: 10, clientY: 10 });
    expect(screen.getByText("Template · 1 box")).toBeTruthy();
    expect(screen.getByText("Click a box on the page, or one below, to rename it.")).toBeTruthy();
    fireEvent.click(saveButton());
    expect(banner()).toBe("Every box needs a label — it is what people filling this in will read");
    expect(screen.getByPlaceholderText("Group name")).toBeTruthy();
    expect(save).not.toHaveBeenCalled();
  });

  test("Escape closes an untouched designer at once, and asks before a drawn box is dropped", async () => {
    const onClose = vi.fn();
    open(null, onClose);
    await loaded();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(closeQuestion()).toBeNull();

    const page = screen.getByTestId("designer-page");
    vi.spyOn(page, "getBoundingClientRect").mockReturnValue({ left: 0, top: 0, width: 500, height: 700, right: 500, bottom: 700, x: 0, y: 0, toJSON: () => ({}) });
    fireEvent.click(screen.getByRole("button", { name: "Text box" }));
    fireEvent.click(page, { clientX: 250, clientY: 350 });
    fireEvent.keyDown(document.body, { key: "Escape" });
    answerCloseQuestion("Keep editing");
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  test("a box switched to a logo keeps its text settings and shows the logo note", async () => {
    vi.spyOn(apiClient, "template").mockResolvedValue(buildDocumentTemplate({ fields: [buildTemplateField({ key: "a", label: "Client", bold: true, required: true })] }));
    const { save } = open("t-1");
    await loaded();
    fireEvent.click(screen.getByRole("button", { name: /Client/ }));
    fireEvent.click(screen.getByRole("button", { name: "Make this a logo box" }));
    expect(screen.getByText("A logo box takes its image from the saved set chosen when the document is filled in.")).toBeTruthy();
    fireEvent.click(saveButton());
    await waitFor(() => expect(save.mock.calls[0]?.[0].fields[0]).toMatchObject({ kind: "IMAGE", bold: true, required: true }));
  });

  test("a file that cannot be opened shows its failure", async () => {
    vi.spyOn(apiClient, "fileBytes").mockRejectedValue("nope");
    render(<TemplateDesigner fileId="f-1" filename="x.pdf" onClose={() => undefined} onSaved={() => undefined} />);
    await waitFor(() => expect(banner()).toBe("Could not open that PDF"));
  });
});
