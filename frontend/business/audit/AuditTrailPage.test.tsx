import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { parse } from "csv-parse/sync";
import { afterEach, expect, test, vi } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { catchDownloads } from "../testing/downloads.js";
import { AuditTrailPage } from "./AuditTrailPage.js";
import { formatDateTime } from "../../shell/dates.js";
import { auditActionGroup } from "./auditTrail.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const storedTrail = () => rig.harness.standin.state.world.books[demoIds.organization]?.audit ?? [];
const chip = (name: string) => screen.getByRole("button", { name });
const shown = async () => {
  render(<AuditTrailPage />);
  await until(() => document.querySelector(".audit-list") !== null, "the trail");
};
// What a spreadsheet-safe text cell holds once read back.
const guarded = (text: string) => (/^[=+\-@\t\r]/.test(text) ? `'${text}` : text);

test("asks for 200 events, shows them in the server's order, and names the service itself Zarim", async () => {
  await shown();
  expect(rig.callsOf("auditTrail")).toEqual([[200]]);
  const stored = storedTrail();
  expect(stored.length).toBeGreaterThan(200);
  // The rows within reach of the view are drawn; each tells its place among the 200.
  expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Audit trail");
  expect([...document.querySelectorAll(".audit-head > span")].map((head) => head.textContent)).toEqual(["When", "Action", "Actor", "Target"]);
  const rows = [...document.querySelectorAll(".audit-list .audit-row")];
  expect(rows[0]?.getAttribute("aria-setsize")).toBe("200");
  const system = stored.findIndex((event) => event.actorKind === "SYSTEM");
  expect(rows[system]?.querySelector(".audit-who")?.textContent).toBe("Zarim");
});

test("a chosen group filters in place, and the export writes only its events; every field reads back", async () => {
  await shown();
  const files = catchDownloads();
  fireEvent.click(chip("payments"));
  expect(chip("payments").className).toBe("chip is-on");
  expect(chip("Everything").className).toBe("chip");
  const expected = storedTrail().slice(0, 200).filter((event) => auditActionGroup(event.action) === "payments");
  expect(document.querySelector(".audit-list .audit-row")?.getAttribute("aria-setsize")).toBe(String(expected.length));
  expect(document.querySelector(".audit-list .audit-row .audit-when")?.textContent).toBe(formatDateTime((expected[0] as { createdAt: string }).createdAt));
  fireEvent.click(chip("Export CSV"));
  await until(() => files.length === 1, "the download");
  expect(files[0]?.name).toBe(`audit-${new Date().toISOString().slice(0, 10)}.csv`);
  expect(files[0]?.type).toBe("text/csv;charset=utf-8");
  const text = (await files[0]?.text()) ?? "";
  expect(text.endsWith("\r\n")).toBe(false);
  const [header, ...lines] = parse(text, { relaxQuotes: false }) as string[][];
  expect(header).toEqual(["When", "Action", "Actor", "Target type", "Target id"]);
  expect(lines).toEqual(
    expected.map((event) => [event.createdAt, event.action, event.actorKind === "SYSTEM" ? "Zarim" : event.actor, event.targetType ?? "", event.targetId ?? ""].map(guarded)),
  );
  expect(lines.some((line) => line.some((field) => /[,"\n]/.test(field)))).toBe(true);
  expect(rig.callsOf("auditTrail")).toHaveLength(1);
  await until(() => screen.queryByRole("status") !== null, "the note");
  expect(screen.getByRole("status").textContent).toBe(`${files[0]?.name} saved to Downloads`);
});

test("an export that cannot be written says so beside the button", async () => {
  await shown();
  vi.spyOn(URL, "createObjectURL").mockImplementation(() => {
    throw new Error("No room left for the file");
  });
  fireEvent.click(chip("Export CSV"));
  await until(() => screen.queryByRole("status") !== null, "the note");
  expect(screen.getByRole("status").textContent).toBe("The file was not saved: No room left for the file");
});

test("an empty trail says so, without chips", async () => {
  const books = rig.harness.standin.state.world.books[demoIds.organization];
  if (books) books.audit = [];
  render(<AuditTrailPage />);
  await until(() => screen.queryByText(/^Nothing recorded yet\./) !== null, "the empty line");
  expect(document.querySelector(".audit-filters")).toBeNull();
});

test("a failed read shows the banner alone", async () => {
  rig.harness.standin.controls.addFault({ op: "auditTrail", kind: "status", status: 503, envelope: null, times: 1 });
  render(<AuditTrailPage />);
  await until(() => document.querySelector(".banner-warn") !== null, "the banner");
  expect(document.querySelector(".audit-filters, .audit-head, .audit-list")).toBeNull();
});
