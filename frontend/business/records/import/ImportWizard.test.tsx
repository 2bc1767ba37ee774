import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../../core/api/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { excelRefusal, ImportWizard, sizeRefusal } from "./ImportWizard.js";
import { notSpreadsheetRefusal, readSpreadsheet } from "./readSpreadsheetText.js";

/** The reading worker, run on the test's thread: what it was sent is read as the worker reads it. */
class InThreadWorker {
  static started: string[] = [];
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onerror: (() => void) | null = null;
  terminated = false;
  constructor(url: URL) {
    InThreadWorker.started.push(url.pathname.split("/").at(-1) ?? "");
  }
  postMessage(file: Blob) {
    void file.arrayBuffer().then((buffer) => this.onmessage?.({ data: readSpreadsheet(new Uint8Array(buffer)) }));
  }
  terminate() {
    this.terminated = true;
  }
}

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});
beforeEach(() => {
  InThreadWorker.started = [];
  vi.stubGlobal("Worker", InThreadWorker);
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const idle = () => answered(rig, "the answers");
const fileField = () => screen.getByLabelText("Spreadsheet file") as HTMLInputElement;
const statsText = () => document.querySelector(".import-actions .muted")?.textContent ?? null;
const faultyRows = () => [...document.querySelectorAll(".change-list li")].map((li) => li.textContent);

async function chosen(name: string, bytes: Uint8Array<ArrayBuffer> | string) {
  render(<ImportWizard />);
  await until(() => !fileField().disabled, "the types");
  fireEvent.change(screen.getByLabelText("Record type"), { target: { value: "customer" } });
  fireEvent.change(fileField(), { target: { files: [new File([bytes], name)] } });
  await until(() => document.querySelector(".import-head, .banner-warn") !== null, "the file read");
  await idle();
}

async function checked() {
  fireEvent.click(screen.getByRole("button", { name: "Check the rows" }));
  await until(() => screen.queryByRole("button", { name: "Check the rows" }) !== null, "the check");
  await idle();
}

/** A customer file of `count` rows in which the rows at `bad` have no name. */
function customerFile(count: number, bad: ReadonlySet<number>): string {
  const lines = ["Company;VAT number;Colour"];
  for (let i = 0; i < count; i++) lines.push(`${bad.has(i) ? "" : `"Carrier ${i}; Ltd"`};SE${i};blue`);
  return lines.join("\r\n");
}

describe("files refused with nothing sent, the field emptied", () => {
  const oversized = new File(["Name\nAcme\n"], "big.csv");
  Object.defineProperty(oversized, "size", { value: 12_000_001 });
  test.each([
    ["an Excel file", new File(["PK"], "Carriers.XLSX"), excelRefusal, []],
    ["a file over the limit, before it is read", oversized, sizeRefusal, []],
    ["binary bytes", new File([new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0x00, 0x01])], "archive.csv"), notSpreadsheetRefusal, ["spreadsheetWorker.ts"]],
  ])("%s", async (_what, file, refusal, workers) => {
    render(<ImportWizard />);
    await until(() => !fileField().disabled, "the types");
    fireEvent.change(fileField(), { target: { files: [file] } });
    await until(() => document.querySelector(".banner-warn") !== null, "the refusal");
    expect(document.querySelector(".banner-warn")?.textContent).toBe(refusal);
    expect(InThreadWorker.started).toEqual(workers);
    expect(rig.callsOf("managementImportBegin")).toHaveLength(0);
    expect(fileField().value).toBe("");
    // The product's own button, with the file chosen named beside it.
    expect(screen.getByRole("button", { name: "Choose a spreadsheet" })).toBeTruthy();
    expect(screen.getByText(file.name)).toBeTruthy();
  });

  test("the limit is named in the sentence", () => {
    expect(sizeRefusal).toContain("12 MB");
  });
});

test("2,000 rows with 7 faulty: checked in several steps, the 7 listed, the rest imported", async () => {
  const bad = new Set([3, 250, 600, 901, 1202, 1500, 1999]);
  await chosen("carriers.csv", customerFile(2000, bad));
  expect(document.querySelector(".import-head")?.textContent).toMatch(/^carriers\.csv2000 rows/);
  expect((screen.getByLabelText("Target of Company") as HTMLSelectElement).value).toBe("title");
  expect((screen.getByLabelText("Target of Colour") as HTMLSelectElement).value).toBe("");
  await checked();
  expect(rig.callsOf("managementImportProcess").length).toBeGreaterThan(1);
  expect(statsText()).toBe("1993 new · 0 to update · 0 already there · 7 need review");
  expect(faultyRows()).toEqual([...bad].map((index) => `Row ${index + 2} · The row has no name`));
  expect(InThreadWorker.started).toEqual(["spreadsheetWorker.ts"]);
  fireEvent.click(screen.getByRole("button", { name: "Import 1993 rows" }));
  await until(() => document.querySelector(".home-banner") !== null, "the result");
  expect(document.querySelector(".home-banner strong")?.textContent).toBe("1993 created, 0 updated");
  expect(rig.callsOf("managementImportApply")).toEqual([[expect.any(String), null]]);
  const imported = books().records.filter((r) => r.title.startsWith("Carrier "));
  expect(imported).toHaveLength(1993);
  expect(imported.find((r) => r.title === "Carrier 0; Ltd")).toMatchObject({ trust: "IMPORTED", data: { vat: "SE0" } });
});

test("of many faulty rows the first 20 are shown", async () => {
  await chosen("carriers.csv", customerFile(60, new Set(Array.from({ length: 30 }, (_, i) => i * 2))));
  await checked();
  expect(statsText()).toBe("30 new · 0 to update · 0 already there · 30 need review");
  expect(rig.callsOf("managementImportRows")).toEqual([[expect.any(String)]]);
  expect(faultyRows()).toEqual(Array.from({ length: 20 }, (_, i) => `Row ${i * 2 + 2} · The row has no name`));
});

describe("the mapping", () => {
  test("a customer file's Country, Email and Phone go to the record type's own fields, and they land there", async () => {
    await chosen("contacts.csv", "Name,Country,Email,Phone\nHarbour Cafe,ES,hola@harbour.example,+34 600 100 200\n");
    expect(["Country", "Email", "Phone"].map((column) => (screen.getByLabelText(`Target of ${column}`) as HTMLSelectElement).value)).toEqual(["country", "email", "phone"]);
    await checked();
    fireEvent.click(screen.getByRole("button", { name: /^Import/ }));
    await idle();
    expect(books().records.find((r) => r.title === "Harbour Cafe")?.data).toMatchObject({ country: "ES", email: "hola@harbour.example", phone: "+34 600 100 200" });
  });

  test("a changed target throws the check away until the rows are checked anew", async () => {
    await chosen("carriers.tsv", "Company\tVAT number\nFjord AS\tNO1\nNordvik Timber\tSE9\n");
    await checked();
    expect(statsText()).toBe("1 new · 1 to update · 0 already there · 0 need review");
    fireEvent.change(screen.getByLabelText("Target of VAT number"), { target: { value: "" } });
    expect(statsText()).toBeNull();
    expect(screen.queryByRole("button", { name: /^Import/ })).toBeNull();
    await idle();
    expect(rig.callsOf("managementImportMapping")).toEqual([[expect.any(String), { Company: "title", "VAT number": "" }]]);
    await checked();
    expect(statsText()).toBe("1 new · 0 to update · 1 already there · 0 need review");
    fireEvent.change(screen.getByLabelText("Target of Company"), { target: { value: "" } });
    await checked();
    expect(statsText()).toBe("0 new · 0 to update · 0 already there · 2 need review");
    expect(screen.queryByRole("button", { name: /^Import/ })).toBeNull();
  });

  test("a layout remembered under a name is known the next time, with its mapping", async () => {
    await chosen("a.csv", "Navn,Org nr\nFjord AS,NO1\n");
    fireEvent.change(screen.getByLabelText("Target of Org nr"), { target: { value: "vat" } });
    await checked();
    fireEvent.change(screen.getByPlaceholderText("Remember this format as… (optional)"), { target: { value: "  Norwegian list " } });
    fireEvent.click(screen.getByRole("button", { name: "Import 1 row" }));
    await until(() => document.querySelector(".home-banner") !== null, "the result");
    expect(rig.callsOf("managementImportApply")).toEqual([[expect.any(String), "Norwegian list"]]);
    fireEvent.click(screen.getByRole("button", { name: "Start again" }));
    fireEvent.change(fileField(), { target: { files: [new File(["Navn,Org nr\nSkog AS,NO2\n"], "b.csv")] } });
    await until(() => document.querySelector(".import-head .tag-chip") !== null, "the known format");
    expect(document.querySelector(".import-head .tag-chip")?.textContent).toBe("known format · Norwegian list");
    expect((screen.getByLabelText("Target of Org nr") as HTMLSelectElement).value).toBe("vat");
  });
});

test("a file saved as Windows-1252 imports with its accents", async () => {
  const bytes = new Uint8Array([...new TextEncoder().encode("Company\nCaf"), 0xe9, 0x20, 0xc5, ...new TextEncoder().encode("lesund\n")]);
  await chosen("cafe.csv", bytes);
  await checked();
  fireEvent.click(screen.getByRole("button", { name: "Import 1 row" }));
  await until(() => document.querySelector(".home-banner") !== null, "the result");
  expect(books().records.some((r) => r.title === "Café Ålesund")).toBe(true);
});

test("a check whose count stops growing ends with an error and keeps what it reached", async () => {
  await chosen("carriers.csv", customerFile(10, new Set()));
  vi.spyOn(apiClient, "managementImportProcess").mockResolvedValue({ processed: 4, done: false, stats: { new: 4 } });
  await checked();
  expect(document.querySelector(".banner-warn")?.textContent).toBe("That import stopped");
  expect(statsText()).toBe("4 new · 0 to update · 0 already there · 0 need review");
  expect(document.querySelector(".import-progress .muted")?.textContent).toBe("4 of 10 · 40%");
});
