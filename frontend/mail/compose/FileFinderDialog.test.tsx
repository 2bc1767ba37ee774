import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { fakeClock, mailWorld, minutesAgo } from "../../core/stores/testing/standinStores.js";
import { formatDate } from "../../shell/dates.js";
import { FileFinderDialog, SEARCH_QUIET_MS } from "./FileFinderDialog.js";
import { composeRigPerFile, libraryFile, waitUntil } from "./testing/composeRig.js";
import { routeWindowApi } from "../../core/stores/testing/windowApi.js";

const rig = composeRigPerFile();
beforeEach(() => {
  const world = rig.harness.standin.state.world;
  world.files = world.files.filter((file) => !file.mimeType.startsWith("image/"));
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const onClose = vi.fn();
const onAttach = vi.fn();

async function openFinder() {
  render(<FileFinderDialog onClose={onClose} onAttach={onAttach} />);
  await waitUntil(() => rig.unanswered() === 0, "the extraction counts");
}

const searchField = () => screen.getByRole("searchbox") as HTMLInputElement;
const typeQuery = (text: string) => fireEvent.change(searchField(), { target: { value: text } });
const queriesSent = () => rig.callsOf("searchFiles").map(([q]) => q);
const quiet = () => act(() => vi.advanceTimersByTime(SEARCH_QUIET_MS));
const rows = () => [...document.querySelectorAll(".candidate-list button")].map((row) => row.textContent);
const shown = (text: string) => () => document.body.textContent?.includes(text) ?? false;

/** A kept attachment of a message from Ana Costa, so its candidate names who and which thread. */
function keptAttachment(filename: string, subject: string) {
  const message = mailWorld(rig).add({ sentAt: minutesAgo(60), fromName: "Ana Costa", fromAddress: "ana@costa.example", subject });
  const file = libraryFile(rig, filename, `${filename} content`);
  rig.harness.standin.state.world.attachments.push({ id: crypto.randomUUID(), messageId: message.id, filename, mimeType: file.mimeType, isInline: false, bytes: file.bytes });
  return { file, message };
}

describe("searching", () => {
  beforeEach(() => vi.useFakeTimers(fakeClock));

  test("typing quickly sends one request, once the query has been quiet for 250 ms", async () => {
    await openFinder();
    for (const text of ["r", "ro", "roo", "room "]) {
      typeQuery(text);
      act(() => vi.advanceTimersByTime(100));
    }
    act(() => vi.advanceTimersByTime(SEARCH_QUIET_MS - 101));
    expect(queriesSent()).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    expect(queriesSent()).toEqual(["room"]);
  });

  test("a query of one character, blanks around it or not, sends nothing and empties the list", async () => {
    libraryFile(rig, "Rooming list Costa Brava.xlsx", "rooms");
    await openFinder();
    typeQuery("rooming");
    quiet();
    await waitUntil(() => rows().length === 1, "the candidate");
    for (const text of ["  r  ", "r"]) {
      typeQuery(text);
      quiet();
      expect(rows()).toEqual([]);
    }
    expect(queriesSent()).toEqual(["rooming"]);
    expect(shown("Nothing matches that.")()).toBe(false);
  });

  test("an answer for an earlier query that arrives late is not shown", async () => {
    libraryFile(rig, "Rate card 2026.pdf", "rates");
    libraryFile(rig, "Rooming list Costa Brava.xlsx", "rooms");
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    routeWindowApi({ ...rig.context.api, searchFiles: (q, limit) => (q === "rate card" ? held : Promise.resolve()).then(() => rig.context.api.searchFiles(q, limit)) });
    await openFinder();
    typeQuery("rate card");
    quiet();
    typeQuery("rooming");
    quiet();
    await waitUntil(() => rows().length === 1, "the later answer");
    release();
    await waitUntil(() => queriesSent().length === 2 && rig.unanswered() === 0, "the earlier answer");
    await act(() => Promise.resolve());
    expect(rows()).toEqual([expect.stringContaining("Rooming list Costa Brava.xlsx")]);
  });

  test("candidates show badge, name, date, who and thread, and where the search matched", async () => {
    const { file, message } = keptAttachment("Cancellation terms.docx", "Cancellation policy for May");
    const byHand = libraryFile(rig, "cancellation-notes", "notes");
    await openFinder();
    typeQuery("cancellation");
    quiet();
    await waitUntil(() => rows().length === 2, "two candidates");
    const row = (name: string) =>
      [...document.querySelectorAll(".candidate-list button")].find((button) => button.textContent?.includes(name)) as Element;
    const parts = (element: Element) => [".doc-badge", ".candidate-main strong", ".candidate-main .muted", ".pill"].map((s) => element.querySelector(s)?.textContent);
    expect(parts(row(file.filename))).toEqual(["DOCX", file.filename, `${formatDate(message.sentAt)} · Ana Costa · Cancellation policy for May`, "name"]);
    expect(parts(row(byHand.filename))).toEqual(["CANC", byHand.filename, formatDate(byHand.createdAt), "name"]);
  });

  test("a failed search shows its message, keeps the last candidates, and the next search clears it", async () => {
    libraryFile(rig, "Rooming list Costa Brava.xlsx", "rooms");
    await openFinder();
    typeQuery("rooming");
    quiet();
    await waitUntil(() => rows().length === 1, "the candidate");
    rig.harness.standin.controls.addFault({ op: "searchFiles", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "" }, times: 1 });
    typeQuery("rooming list");
    quiet();
    await waitUntil(() => screen.queryByRole("alert") !== null, "the error line");
    expect([screen.getByRole("alert").textContent, rows().length]).toEqual(["Could not search", 1]);
    typeQuery("rooming lis");
    quiet();
    await waitUntil(() => screen.queryByRole("alert") === null, "the error line to clear");
    await waitUntil(() => !shown("Looking…")(), "the search to end");
    expect(rows()).toHaveLength(1);
  });
});

describe("files not read yet", () => {
  const addImages = (count: number) => {
    for (let i = 0; i < count; i++) libraryFile(rig, `scan-${i}.png`, "png", "image/png");
  };
  const note = () => document.querySelector("p.muted.small")?.textContent;
  const LEAD = "Searches names, subjects and who the file was with first, then inside the documents themselves.";

  test.each([
    [0, LEAD, "Nothing matches that."],
    [1, `${LEAD} 1 file has not been read yet, so their contents are not searchable.`, "Nothing matches that. Some files have not been read yet, so it may be inside one of those."],
    [2, `${LEAD} 2 files have not been read yet, so their contents are not searchable.`, "Nothing matches that. Some files have not been read yet, so it may be inside one of those."],
  ])("%i unread: the notes say so", async (count, lead, nothing) => {
    addImages(count);
    await openFinder();
    expect(note()).toBe(lead);
    typeQuery("zzzz nothing");
    await waitUntil(shown("Nothing matches"), "the empty answer");
    expect(document.querySelector(".find-file > p.muted:not(.small)")?.textContent).toBe(nothing);
  });

  test("without the counts the notes stay hidden", async () => {
    addImages(2);
    rig.harness.standin.controls.addFault({ op: "extractionSummary", kind: "status", status: 500 });
    await openFinder();
    expect(note()).toBe(LEAD);
  });
});

describe("choosing and attaching", () => {
  async function choose(query: string, name: string) {
    await openFinder();
    typeQuery(query);
    await waitUntil(() => screen.queryByRole("button", { name: new RegExp(name) }) !== null, "the candidate");
    fireEvent.click(screen.getByRole("button", { name: new RegExp(name) }));
  }
  const facts = () => [...document.querySelectorAll(".confirm-file .feed li")].map((li) => li.textContent);

  test("the confirmation names file, date, who and thread; Not this file goes back to the same list", async () => {
    const { file, message } = keptAttachment("Cancellation terms.docx", "Cancellation policy for May");
    const byHand = libraryFile(rig, "cancellation-notes.txt", "notes", "text/plain");
    await choose("cancellation", "Cancellation terms");
    expect(screen.getByRole("heading", { name: "Send this one?" })).toBeTruthy();
    expect(facts()).toEqual([`File ${file.filename}`, `Date ${formatDate(message.sentAt)}`, "With Ana Costa", "Thread Cancellation policy for May"]);
    fireEvent.click(screen.getByRole("button", { name: "Not this file" }));
    expect([searchField().value, rows().length]).toEqual(["cancellation", 2]);
    fireEvent.click(screen.getByRole("button", { name: new RegExp(byHand.filename) }));
    expect(facts()).toEqual([`File ${byHand.filename}`, `Date ${formatDate(byHand.createdAt)}`, "With Added by hand, not from an email", "Thread —"]);
  });

  test("Attach it hands over the file's content in Base64", async () => {
    const file = libraryFile(rig, "Rooming list Costa Brava.xlsx", "rooms, beds and dates", "application/vnd.ms-excel");
    onAttach.mockClear();
    await choose("rooming", "Rooming list");
    fireEvent.click(screen.getByRole("button", { name: "Attach it" }));
    await waitUntil(() => onAttach.mock.calls.length > 0, "the attachment");
    expect(onAttach.mock.calls).toEqual([[{ filename: file.filename, mimeType: file.mimeType, contentBase64: file.base64 }]]);
  });

  test.each([
    ["a refusal", { kind: "status", status: 404, envelope: { code: "NOT_FOUND", message: "That file was not found" } }, "That file was not found"],
    ["no answer", { kind: "drop" }, "Zarim cannot reach the server"],
  ] as const)("%s while attaching stays in the confirmation with its message", async (_case, fault, text) => {
    libraryFile(rig, "Rooming list Costa Brava.xlsx", "rooms");
    onAttach.mockClear();
    await choose("rooming", "Rooming list");
    rig.harness.standin.controls.addFault({ op: "fileUrl", times: 1, ...fault });
    fireEvent.click(screen.getByRole("button", { name: "Attach it" }));
    await waitUntil(() => screen.queryByRole("alert") !== null, "the error line");
    expect(screen.getByRole("alert").textContent).toBe(text);
    expect([onAttach.mock.calls.length, (screen.getByRole("button", { name: "Attach it" }) as HTMLButtonElement).disabled]).toEqual([0, false]);
  });

  test("Preview opens the file's short-lived address in a new window", async () => {
    const opened = vi.fn((_url?: string) => ({ opener: window }));
    vi.stubGlobal("open", opened);
    libraryFile(rig, "Rooming list Costa Brava.xlsx", "rooms");
    await choose("rooming", "Rooming list");
    fireEvent.click(screen.getByRole("button", { name: "Preview" }));
    await waitUntil(() => opened.mock.calls.length > 0, "the preview window");
    expect(opened.mock.calls[0]?.[0]).toMatch(/^https:\/\//);
  });
});
