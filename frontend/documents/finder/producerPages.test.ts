import { beforeAll, describe, expect, test } from "vitest";
import { asFinderPage, openPdf } from "../pdf/pdfReader.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { producerFixture, type ProducerFixture } from "../testing/producerFixtures.js";
import { findTemplateBoxes } from "./findTemplateBoxes.js";

beforeAll(useRendererInThisThread);

async function found(name: ProducerFixture) {
  const opening = openPdf(producerFixture(name));
  const boxes = await findTemplateBoxes(asFinderPage(await (await opening.promise).page(1)), 1);
  await opening.destroy();
  return boxes.map((box) => ({ label: box.label, kind: box.kind, from: box.from, currentText: box.currentText, mask: box.mask ?? false }));
}

describe("the box finder on files from other producers", () => {
  test("a prepress artwork: outlined boxes under their labels, one printing its wording, and the logo", async () => {
    expect(await found("prepress-artwork")).toEqual([
      { label: "Consignee", kind: "TEXT", from: "outline", currentText: undefined, mask: false },
      { label: "Delivery date", kind: "TEXT", from: "outline", currentText: "DD.MM.YYYY", mask: true },
      { label: "Logo 1", kind: "IMAGE", from: "image", currentText: undefined, mask: true },
    ]);
  });

  test("a word processor's form: one box per widget, named by its field", async () => {
    const widgets = (await found("wordprocessor-form")).filter((box) => box.from === "widget");
    expect(widgets.map((box) => [box.label, box.mask])).toEqual(["Reference", "Address", "Colour", "Carrier", "Speed", "Speed", "Insured"].map((label) => [label, false]));
  });
});
