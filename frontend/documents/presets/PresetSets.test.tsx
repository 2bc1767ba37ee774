import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { buildDocumentPreset, buildTemplateField } from "../../core/contract/fixtures/index.js";
import { PresetSetsDialog } from "./PresetSetsDialog.js";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const boxes = [
  buildTemplateField({ key: "name", label: "Provider name", presetGroup: "Provider" }),
  buildTemplateField({ key: "phone", label: "Phone", presetGroup: "Provider" }),
  buildTemplateField({ key: "logo", label: "Provider logo", kind: "IMAGE", presetGroup: "Provider" }),
];
const harbour = buildDocumentPreset({ id: "p-1", groupName: "Provider", name: "Harbour", valuesJson: { old: "kept", name: "", phone: "555 01", extra: "third" }, imageFileId: null });
const logoOnly = buildDocumentPreset({ id: "p-2", groupName: "Provider", name: "Logo only", valuesJson: {}, imageFileId: "img-1" });

function show(presets = [harbour, logoOnly]) {
  const onClose = vi.fn();
  render(<PresetSetsDialog group="Provider" templateId="t-1" boxes={boxes} presets={presets} onClose={onClose} />);
  return { onClose };
}

const pick = (file: File) => fireEvent.change(screen.getByTestId("logo-picker"), { target: { files: [file] } });

describe("PresetSetsDialog", () => {
  test("lists each set with its first two values and its logo, and counts every box of the group", () => {
    show();
    expect(screen.getByRole("dialog", { name: "Saved provider sets" })).toBeTruthy();
    expect(screen.getByText("Each one fills 3 boxes on this template at once.")).toBeTruthy();
    expect(screen.getByText("kept · 555 01")).toBeTruthy();
    expect(screen.getByText("No values yet · has a logo")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Add a provider" })).toBeTruthy();
  });

  test("an empty group says so", () => {
    show([]);
    expect(screen.getByText("Nothing saved yet.")).toBeTruthy();
  });

  test.each([
    ["yes, and the removal goes through", true, "ok"],
    ["yes, and the removal fails", true, "fails"],
    ["no", false, "ok"],
  ] as const)("removing a set after %s", async (_, answer, outcome) => {
    const ask = vi.fn((_question: string) => answer);
    vi.stubGlobal("confirm", ask);
    const archive = vi.spyOn(apiClient, "archiveDocumentPreset").mockImplementation(() => (outcome === "ok" ? Promise.resolve({}) : Promise.reject(new Error("gone"))));
    show();
    fireEvent.click(screen.getByRole("button", { name: "Remove Harbour" }));
    expect(ask).toHaveBeenCalledWith('Remove "Harbour" from this list?\n\nDocuments already made from it are not affected.');
    expect(archive).toHaveBeenCalledTimes(answer ? 1 : 0);
    // Only a confirmed removal is under way, and a failed one says nothing.
    expect((screen.getByRole("button", { name: "Remove Harbour" }) as HTMLButtonElement).disabled).toBe(answer);
    await waitFor(() => expect((screen.getByRole("button", { name: "Remove Harbour" }) as HTMLButtonElement).disabled).toBe(false));
    expect(document.querySelector(".auth-error")).toBeNull();
  });
});

describe("PresetSetForm", () => {
  test("a name of spaces is refused before anything is sent", () => {
    const save = vi.spyOn(apiClient, "saveDocumentPreset");
    show();
    fireEvent.click(screen.getByRole("button", { name: "Add a provider" }));
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "   " } });
    fireEvent.click(screen.getByRole("button", { name: "Add it" }));
    expect(screen.getByText("Give it a name — it is what shows in the dropdown")).toBeTruthy();
    expect(save).not.toHaveBeenCalled();
  });

  test("an edited set goes back with the values it holds for other keys, and without its logo once removed", async () => {
    const save = vi.spyOn(apiClient, "saveDocumentPreset").mockResolvedValue({});
    show([{ ...harbour, imageFileId: "img-9" }]);
    fireEvent.click(screen.getByRole("button", { name: "Edit Harbour" }));
    expect(screen.getByText("Current logo")).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Provider name"), { target: { value: "Harbour Freight" } });
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: " Harbour HQ " } });
    fireEvent.click(screen.getByRole("button", { name: "Remove" }));
    fireEvent.click(screen.getByRole("button", { name: "Save changes" }));
    // Saved, the dialog is back at its list.
    await screen.findByRole("button", { name: "Add a provider" });
    expect(save).toHaveBeenCalledWith({
      id: "p-1",
      templateId: "t-1",
      groupName: "Provider",
      name: "Harbour HQ",
      values: { old: "kept", name: "Harbour Freight", phone: "555 01", extra: "third" },
      imageFileId: null,
    });
  });

  test("a logo is uploaded as an asset each time it is picked, and a new set is stored with it", async () => {
    const upload = vi.spyOn(apiClient, "uploadFile").mockResolvedValue({ fileId: "img-2" });
    const save = vi.spyOn(apiClient, "saveDocumentPreset").mockResolvedValue({});
    show();
    fireEvent.click(screen.getByRole("button", { name: "Add a provider" }));
    const file = new File([new Uint8Array([137, 80])], "logo.png", { type: "image/png" });
    pick(file);
    expect(await screen.findByText("logo.png")).toBeTruthy();
    pick(file);
    await waitFor(() => expect(upload).toHaveBeenCalledTimes(2));
    expect(upload.mock.calls[0]?.slice(1)).toEqual([null, "ASSET"]);
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Quay" } });
    fireEvent.click(screen.getByRole("button", { name: "Add it" }));
    await waitFor(() => expect(save).toHaveBeenCalledWith(expect.objectContaining({ id: null, name: "Quay", values: {}, imageFileId: "img-2" })));
  });

  test.each([
    ["an upload", "Could not add that image"],
    ["a save", "Could not save that"],
  ])("a failed %s shows its sentence and keeps what was typed", async (what, sentence) => {
    vi.spyOn(apiClient, "uploadFile").mockRejectedValue("no");
    vi.spyOn(apiClient, "saveDocumentPreset").mockRejectedValue("no");
    show();
    fireEvent.click(screen.getByRole("button", { name: "Add a provider" }));
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Quay" } });
    if (what === "an upload") pick(new File([new Uint8Array([1])], "logo.jpg", { type: "image/jpeg" }));
    else fireEvent.click(screen.getByRole("button", { name: "Add it" }));
    expect(await screen.findByText(sentence)).toBeTruthy();
    expect((screen.getByLabelText("Name") as HTMLInputElement).value).toBe("Quay");
  });
});
