import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { FilePreview, TEXT_LIMIT, type FilePreviewProps } from "./FilePreview.js";

beforeAll(useRendererInThisThread);
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const encode = (text: string) => new TextEncoder().encode(text);
const show = (props: Partial<FilePreviewProps> & Pick<FilePreviewProps, "filename">) =>
  render(<FilePreview mimeType="" onClose={() => undefined} {...props} />);
const loaded = () => waitFor(() => expect(document.querySelector(".pdf-skeleton")).toBeNull());

describe("FilePreview", () => {
  test("its contents are a named region in the Tab order, so the keys scroll it, as a modal and inline", async () => {
    for (const inline of [false, true]) {
      show({ filename: "notes.txt", bytes: async () => encode("a line"), inline });
      await loaded();
      const region = screen.getByRole("region", { name: "Contents of notes.txt" });
      expect([region.className, region.tabIndex, region.textContent]).toEqual(["preview-scroll", 0, "a line"]);
      cleanup();
    }
  });

  test("text with markup in it is shown as text, cut to its first 400,000 characters", async () => {
    const text = `<img src=x onerror="alert(1)"><b>bold</b>${"a".repeat(TEXT_LIMIT)}`;
    show({ filename: "notes.txt", bytes: async () => encode(text) });
    await loaded();
    const block = document.querySelector("pre.preview-text");
    expect(block?.textContent).toBe(text.slice(0, TEXT_LIMIT));
    expect(block?.querySelector("img, b")).toBeNull();
  });

  test.each([
    ["a stored document offers the browser", { fileId: "f-1" }, true],
    ["bytes from the host do not", { bytes: async () => encode("PK") }, false],
  ])("an unsupported file: %s", async (_name, source, offered) => {
    show({ filename: "letter.docx", ...source });
    expect(await screen.findByText("No preview for this file type yet.")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Open in the browser" }) !== null).toBe(offered);
  });

  test("an image of a stored document shows from its address; one from bytes from an object address", async () => {
    vi.spyOn(apiClient, "fileUrl").mockResolvedValue({ url: "https://files.example/scan.png" });
    const { unmount } = show({ fileId: "f-2", filename: "scan.pdf", mimeType: "image/png" });
    expect(((await screen.findByAltText("scan.pdf")) as HTMLImageElement).src).toBe("https://files.example/scan.png");
    unmount();
    const revoke = vi.spyOn(URL, "revokeObjectURL");
    const view = show({ filename: "photo.jpg", bytes: async () => new Uint8Array([255, 216, 255]) });
    const image = (await screen.findByAltText("photo.jpg")) as HTMLImageElement;
    expect(image.src.startsWith("blob:")).toBe(true);
    view.unmount();
    expect(revoke).toHaveBeenCalledWith(image.src);
  });

  test("a newer file drops what an older opening brings later", async () => {
    let release: (bytes: Uint8Array) => void = () => undefined;
    const slow = new Promise<Uint8Array>((resolve) => (release = resolve));
    const view = show({ filename: "old.txt", bytes: () => slow });
    view.rerender(<FilePreview filename="new.txt" mimeType="" onClose={() => undefined} bytes={async () => encode("new text")} />);
    await waitFor(() => expect(document.querySelector(".preview-text")?.textContent).toBe("new text"));
    await act(async () => release(encode("old text")));
    expect(document.querySelector(".preview-text")?.textContent).toBe("new text");
  });

  test("a file that cannot be opened shows the failure and nothing else", async () => {
    show({ filename: "broken.pdf", bytes: async () => encode("not a pdf at all") });
    await loaded();
    expect(screen.getByRole("alert").textContent).not.toBe("");
    expect(document.querySelector(".preview-pages")?.childElementCount).toBe(0);
  });

  test("a failed download says so, with a fallback text", async () => {
    vi.spyOn(apiClient, "fileBytes").mockRejectedValue(new Error("Could not open that document"));
    show({ fileId: "f-3", filename: "ledger.csv" });
    expect((await screen.findByRole("alert")).textContent).toBe("Could not open that document");
    cleanup();
    show({ filename: "ledger.csv", bytes: () => Promise.reject(new Error("")) });
    expect((await screen.findByRole("alert")).textContent).toBe("Could not open that file");
  });

  test("saving asks for the bytes again and shows a failure, with a fallback text", async () => {
    const bytes = vi.fn<() => Promise<Uint8Array>>().mockResolvedValueOnce(encode("a")).mockRejectedValueOnce(new Error(""));
    show({ filename: "a.txt", bytes });
    await loaded();
    fireEvent.click(screen.getByRole("button", { name: "Save to computer" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Could not save that");
    expect(bytes).toHaveBeenCalledTimes(2);
    expect(screen.getByRole("button", { name: "Save to computer" })).toHaveProperty("disabled", false);
  });

  test("as a modal, Escape and the backdrop close it; inline, neither exists", async () => {
    const onClose = vi.fn();
    show({ filename: "a.txt", bytes: async () => encode("a"), onClose });
    expect(screen.getByRole("dialog", { name: "Preview of a.txt" })).toBeTruthy();
    fireEvent.keyDown(document.body, { key: "Escape" });
    fireEvent.mouseDown(document.querySelector(".modal-backdrop") as Element);
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledTimes(3);
    cleanup();
    onClose.mockClear();
    show({ filename: "a.txt", bytes: async () => encode("a"), onClose, inline: true });
    await loaded();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(screen.queryByRole("button", { name: "Close" })).toBeNull();
    expect(document.querySelector(".preview-inline .preview-scroll")).not.toBeNull();
    expect(onClose).not.toHaveBeenCalled();
  });
});
