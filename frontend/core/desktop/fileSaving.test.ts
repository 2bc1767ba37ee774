import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { addFakeFiles, FAKE_DOWNLOADS as DOWNLOADS } from "./testing/fakeFiles.js";
import { createFakeHost, type FakeHost } from "./testing/fakeHostBridge.js";
import { saveBytes, saveToDownloads } from "./fileSaving.js";

const bytes = new Uint8Array([37, 80, 68, 70]);

let host: FakeHost | undefined;
let browserDownloads: string[];

/** A desktop shell whose Downloads folder holds the given files. */
function desktop(present: string[] = []) {
  host = createFakeHost();
  const files = addFakeFiles(host, present);
  host.install();
  return { host, files };
}

beforeEach(() => {
  browserDownloads = [];
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    browserDownloads.push(this.download);
  });
});

afterEach(() => {
  host?.uninstall();
  host = undefined;
  vi.restoreAllMocks();
});

describe("saveToDownloads", () => {
  test("writes the cleaned name into Downloads, numbering past names already there", async () => {
    const { files } = desktop();
    const used = [];
    for (let i = 0; i < 3; i++) used.push(await saveToDownloads(bytes, "scans/report.pdf"));
    expect(used).toEqual(["report.pdf", "report (2).pdf", "report (3).pdf"].map((name) => ({ name, inDownloads: true })));
    expect(files.get(`${DOWNLOADS}/report (3).pdf`)).toEqual([37, 80, 68, 70]);
    expect(browserDownloads).toEqual([]);
  });

  test("two saves of one name started together land in two files", async () => {
    const { files } = desktop();
    const saved = await Promise.all([saveToDownloads(new Uint8Array([1]), "rates.csv"), saveToDownloads(new Uint8Array([2]), "rates.csv")]);
    expect(saved.map((file) => file?.name)).toEqual(["rates.csv", "rates (2).csv"]);
    expect([files.get(`${DOWNLOADS}/rates.csv`), files.get(`${DOWNLOADS}/rates (2).csv`)]).toEqual([[1], [2]]);
  });

  test("a name held by a link that leads out of Downloads is numbered like a taken one", async () => {
    const { host: fake, files } = desktop();
    fake.handle("plugin:fs|exists", ({ path }) => {
      if (path === `${DOWNLOADS}/report.pdf`) throw `forbidden path: ${DOWNLOADS}/report.pdf`;
      return files.has(String(path));
    });
    await expect(saveToDownloads(bytes, "report.pdf")).resolves.toEqual({ name: "report (2).pdf", inDownloads: true });
    expect([...files.keys()]).toEqual([`${DOWNLOADS}/report (2).pdf`]);
  });

  test("fails rather than replace a file when every numbered name is taken", async () => {
    const taken = ["a.txt", ...Array.from({ length: 198 }, (_, i) => `a (${i + 2}).txt`)];
    const { host: fake } = desktop(taken);
    await expect(saveToDownloads(bytes, "a.txt")).rejects.toThrow("Downloads already holds a.txt");
    expect(fake.calls.some((call) => call.cmd === "plugin:fs|write_file")).toBe(false);
  });

  test("a failed write fails the save without a browser download", async () => {
    desktop().host.handle("plugin:fs|write_file", () => {
      throw "forbidden path: /home/u/Downloads/x.pdf";
    });
    await expect(saveToDownloads(bytes, "x.pdf")).rejects.toThrow("forbidden path");
    expect(browserDownloads).toEqual([]);
  });

  test.each([
    { name: "the user picks a place", picked: "/srv/in/report.pdf", saved: { name: "report.pdf", inDownloads: false }, written: ["/srv/in/report.pdf"] },
    { name: "the user cancels", picked: null, saved: null, written: [] },
  ])("without a Downloads folder the save dialog asks where: $name", async ({ picked, saved, written }) => {
    const { host: fake, files } = desktop();
    fake.handle("plugin:path|resolve_directory", () => {
      throw "the Downloads folder could not be determined";
    });
    fake.handle("plugin:dialog|save", () => picked);
    await expect(saveToDownloads(bytes, "scans/report.pdf")).resolves.toEqual(saved);
    expect(fake.calls.find((call) => call.cmd === "plugin:dialog|save")?.args).toMatchObject({ defaultPath: "report.pdf" });
    expect([...files.keys()]).toEqual(written);
    expect(browserDownloads).toEqual([]);
  });

  test("in a plain browser the cleaned name is downloaded", async () => {
    await expect(saveToDownloads(bytes, "a/b/..notes.txt")).resolves.toEqual({ name: "notes.txt", inDownloads: true });
    expect(browserDownloads).toEqual(["notes.txt"]);
  });
});

describe("saveBytes", () => {
  test("writes where the save dialog points, with the name's filters", async () => {
    const { host: fake, files } = desktop();
    fake.handle("plugin:dialog|save", () => "/tmp/picked.pdf");
    await expect(saveBytes(bytes, "Invoice.PDF")).resolves.toBe(true);
    expect(fake.calls[0]).toEqual({
      cmd: "plugin:dialog|save",
      args: {
        defaultPath: "Invoice.PDF",
        filters: [
          { name: "PDF", extensions: ["pdf"] },
          { name: "All files", extensions: ["*"] },
        ],
      },
    });
    expect(files.has("/tmp/picked.pdf")).toBe(true);
  });

  test("a cancelled dialog writes nothing and answers false", async () => {
    const { host: fake, files } = desktop();
    fake.handle("plugin:dialog|save", () => null);
    await expect(saveBytes(bytes, "a.pdf")).resolves.toBe(false);
    expect([files.size, browserDownloads]).toEqual([0, []]);
  });

  test("in a plain browser the browser downloads the suggested name", async () => {
    await expect(saveBytes(bytes, "a.pdf")).resolves.toBe(true);
    expect(browserDownloads).toEqual(["a.pdf"]);
  });

  test.each([
    ["a refused dialog", () => desktop().host.handle("plugin:dialog|save", () => Promise.reject("refused")), "refused"],
    [
      "a failed write",
      () => {
        const { host: fake } = desktop();
        fake.handle("plugin:dialog|save", () => "/tmp/a.pdf");
        fake.handle("plugin:fs|write_file", () => Promise.reject("forbidden path: /tmp/a.pdf"));
      },
      "forbidden path: /tmp/a.pdf",
    ],
  ])("in the desktop shell %s fails the save, with no browser download in its place", async (_case, arrange, message) => {
    arrange();
    await expect(saveBytes(bytes, "a.pdf")).rejects.toThrow(message);
    expect(browserDownloads).toEqual([]);
  });
});
