import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../core/api/index.js";
import { TemplateDesigner } from "./designer/TemplateDesigner.js";
import { PdfEditor } from "./editor/PdfEditor.js";
import { DocumentGenerator } from "./generator/DocumentGenerator.js";

// Each tool opens over a library whose reads fail: what is tested is the window it opens in.
beforeEach(() => {
  for (const read of ["fileBytes", "template", "resolveTemplate", "references", "portalOverview", "documentPresets"] as const)
    vi.spyOn(apiClient, read).mockRejectedValue(new Error("offline"));
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const tools: [string, string, (onClose: () => void) => ReactNode][] = [
  ["the PDF editor", "Editing Form.pdf", (onClose) => <PdfEditor fileId="f-1" filename="Form.pdf" onClose={onClose} />],
  ["the template designer", "Designing Form.pdf", (onClose) => <TemplateDesigner fileId="f-1" filename="Form.pdf" onClose={onClose} onSaved={() => undefined} />],
  ["the document generator", "Filling in", (onClose) => <DocumentGenerator templateId="t-1" onClose={onClose} />],
];

describe.each(tools)("%s", (_tool, name, tool) => {
  function Library() {
    const [open, setOpen] = useState(false);
    return (
      <>
        <button type="button" onClick={() => setOpen(true)}>
          Open
        </button>
        <button type="button">Behind</button>
        {open && tool(() => setOpen(false))}
      </>
    );
  }

  test("takes the focus, keeps Tab inside, and closes on Escape with the focus back on the opener, leaving a field first", async () => {
    const user = userEvent.setup();
    render(<Library />);
    const opener = screen.getByRole("button", { name: "Open" });
    await user.click(opener);
    const dialog = screen.getByRole("dialog", { name });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(document.activeElement).toBe(dialog);

    // From the panel Shift+Tab goes to its last stop, and Tab from there round to its first.
    for (const shift of [true, false]) {
      await user.tab({ shift });
      expect(document.activeElement).not.toBe(dialog);
      expect(dialog.contains(document.activeElement)).toBe(true);
    }

    // Escape in a field (the designer's first stop is its name) leaves the field for the panel first.
    if (document.activeElement?.matches("input, textarea, select")) {
      await user.keyboard("{Escape}");
      expect(document.activeElement).toBe(dialog);
    }
    await user.keyboard("{Escape}");
    await act(() => Promise.resolve());
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });
});
