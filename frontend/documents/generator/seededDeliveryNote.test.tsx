import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, test } from "vitest";
import type { TemplateField } from "../../core/contract/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { toPdfRect } from "../boxes/pageBox.js";
import { openPdf } from "../pdf/pdfReader.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { DocumentGenerator } from "./DocumentGenerator.js";

// The demo's delivery note made end to end on the stand-in: a sender picked from a saved set must
// be printed inside its box on the page the template puts it on.

beforeAll(useRendererInThisThread);
const rig = screenRig();
afterEach(cleanup);

/** The text of the page the box lies on, each item with where its baseline starts in PDF points. */
async function printedOn(bytes: Uint8Array, box: TemplateField) {
  const opening = openPdf(bytes);
  try {
    const page = await (await opening.promise).page(box.rect?.page ?? 1);
    const items = await page.textItems();
    return { size: page.size, items: items.map((item) => ({ text: item.str, x: item.transform[4] ?? 0, y: item.transform[5] ?? 0 })) };
  } finally {
    await opening.destroy();
  }
}

describe("the seeded delivery note", () => {
  test("prints the chosen sender inside the Sender box", async () => {
    const api = rig.context.api;
    const template = (await api.templates()).find((t) => t.name === "Delivery note");
    if (!template) throw new Error("the seed has no delivery note");
    const sender = (await api.template(template.id)).fields.find((field) => field.presetGroup === "Sender");
    const preset = (await api.documentPresets(template.id)).find((p) => p.name === "Gothenburg office");
    const address = preset?.valuesJson?.["sender_address"];
    if (!sender?.rect || !preset || !address) throw new Error("the seed's sender box or set is missing");

    render(<DocumentGenerator templateId={template.id} onClose={() => undefined} />);
    fireEvent.change(await screen.findByRole("combobox", { name: "Sender" }), { target: { value: preset.id } });
    fireEvent.change(screen.getByRole("textbox", { name: "Reference · needed" }), { target: { value: "LHF-24111" } });
    fireEvent.change(screen.getByRole("textbox", { name: "Client · needed" }), { target: { value: "Hollis Outdoor Ltd" } });
    fireEvent.click(screen.getByRole("button", { name: "Generate" }));
    await screen.findByText("Saved to your documents");

    const [recorded] = rig.callsOf("recordGenerated")[0] as [{ outputFileId: string }];
    const { size, items } = await printedOn(new Uint8Array(await api.fileBytes(recorded.outputFileId)), sender);
    const printed = items.find((item) => item.text === address);
    const box = toPdfRect(sender.rect, size);
    expect(printed).toBeDefined();
    expect(printed?.x).toBeGreaterThanOrEqual(box.left);
    expect(printed?.x).toBeLessThan(box.left + box.width);
    expect(printed?.y).toBeGreaterThan(box.bottom);
    expect(printed?.y).toBeLessThan(box.bottom + box.height);
  });
});
