import { describe, expect, test } from "vitest";
import { makeFormPdf } from "../testing/pdfFixtures.js";
import { producerFixture } from "../testing/producerFixtures.js";
import { PDF_EMPTY, PDF_IMAGE, PDF_LOCKED, PDF_PROTECTED, PDF_UNREADABLE, PDF_UNWRITABLE } from "./pdfSentences.js";
import { EditablePdf, PdfProblem } from "./pdfWriter.js";

const text = (value: string) => new TextEncoder().encode(value);

describe("what the PDF writer's failures say", () => {
  test.each([
    ["an empty file", () => EditablePdf.open(new Uint8Array()), PDF_EMPTY],
    ["bytes that are no PDF", () => EditablePdf.open(text("GIF89a")), PDF_UNREADABLE],
    ["a file that needs a password", () => EditablePdf.open(producerFixture("user-locked-form")), PDF_PROTECTED],
    ["a change to a file locked against changes", async () => (await EditablePdf.open(producerFixture("owner-locked-form"))).setText("Address", "Quay 4"), PDF_LOCKED],
    ["saving a file locked against changes", async () => (await EditablePdf.open(producerFixture("owner-locked-form"))).save(), PDF_LOCKED],
    ["an option the list does not have", async () => (await EditablePdf.open(await makeFormPdf())).select("ports", "Atlantis"), PDF_UNWRITABLE],
    ["a field the form does not have", async () => (await EditablePdf.open(await makeFormPdf())).setText("nowhere", "x"), PDF_UNWRITABLE],
    ["a picture that is neither PNG nor JPEG", async () => (await EditablePdf.open(await makeFormPdf())).embedImage(text("GIF89a")), PDF_IMAGE],
  ])("%s", async (_name, act, sentence) => {
    const failure: unknown = await act().then(
      () => null,
      (caught: unknown) => caught,
    );
    expect(failure).toBeInstanceOf(PdfProblem);
    expect((failure as Error).message).toBe(sentence);
  });
});
