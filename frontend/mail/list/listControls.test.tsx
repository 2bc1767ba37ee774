import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { buildFolder, buildMessageSummary } from "../../core/contract/fixtures/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { fakeContext } from "../../core/stores/testing/fakeContext.js";
import { installWindowStores } from "../../core/stores/testing/windowStores.js";
import { MoveMenu } from "./MoveMenu.js";
import { FILTER_TYPING_MS, SearchFilterPanel } from "./SearchFilterPanel.js";

beforeEach(() => installWindowStores(fakeContext({}).context));
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("SearchFilterPanel", () => {
  const runSearch = vi.fn(async () => {});
  beforeEach(() => {
    runSearch.mockClear();
    useMailStore.setState({ runSearch, searchQuery: "lisbon", searchFilters: { starred: true } });
  });

  test("chips and dates search at once with the stored filters", () => {
    render(<SearchFilterPanel />);
    fireEvent.click(screen.getByRole("button", { name: "Has attachment" }));
    expect(runSearch).toHaveBeenLastCalledWith("lisbon", { starred: true, hasAttachment: true });
    fireEvent.click(screen.getByRole("button", { name: "Starred" }));
    expect(runSearch).toHaveBeenLastCalledWith("lisbon", { starred: false });
    fireEvent.change(screen.getByLabelText("After date"), { target: { value: "2025-03-01" } });
    expect(runSearch).toHaveBeenLastCalledWith("lisbon", { starred: true, since: "2025-03-01" });
    expect(screen.queryByPlaceholderText("e.g. rooming list.pdf")).toBeNull();
  });

  test("typing searches once, 350 ms after the last change in any text field", () => {
    vi.useFakeTimers();
    render(<SearchFilterPanel />);
    fireEvent.change(screen.getByPlaceholderText("sender name or address"), { target: { value: "carla" } });
    vi.advanceTimersByTime(FILTER_TYPING_MS - 50);
    fireEvent.change(screen.getByPlaceholderText("recipient address"), { target: { value: "ops" } });
    vi.advanceTimersByTime(FILTER_TYPING_MS - 1);
    expect(runSearch).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(runSearch.mock.calls).toEqual([["lisbon", { starred: true, to: "ops" }]]);
  });

  test("a cleared filter empties its field, and the timer dies with the panel", () => {
    vi.useFakeTimers();
    useMailStore.setState({ searchFilters: { from: "carla" } });
    const { unmount } = render(<SearchFilterPanel />);
    const from = screen.getByPlaceholderText("sender name or address") as HTMLInputElement;
    expect(from.value).toBe("carla");
    fireEvent.click(screen.getByRole("button", { name: "Clear all filters" }));
    expect(runSearch).toHaveBeenLastCalledWith("lisbon", {});
    act(() => useMailStore.setState({ searchFilters: {} }));
    expect(from.value).toBe("");
    expect(screen.queryByRole("button", { name: "Clear all filters" })).toBeNull();
    fireEvent.change(from, { target: { value: "x" } });
    unmount();
    vi.advanceTimersByTime(FILTER_TYPING_MS);
    expect(runSearch).toHaveBeenCalledTimes(1);
  });

  test("the search catching up with what was typed before keeps the letters typed since; a filter cleared once it has caught up empties the field", () => {
    vi.useFakeTimers();
    render(<SearchFilterPanel />);
    const from = screen.getByPlaceholderText("sender name or address") as HTMLInputElement;
    for (const typed of ["k", "ka", "kar"]) fireEvent.change(from, { target: { value: typed } });
    vi.advanceTimersByTime(FILTER_TYPING_MS);
    for (const typed of ["kari", "karin"]) fireEvent.change(from, { target: { value: typed } });
    // The first search lands while the rest is typed.
    act(() => useMailStore.setState({ searchFilters: { starred: true, from: "kar" } }));
    expect(from.value).toBe("karin");
    vi.advanceTimersByTime(FILTER_TYPING_MS);
    expect(runSearch).toHaveBeenLastCalledWith("lisbon", { starred: true, from: "karin" });
    act(() => useMailStore.setState({ searchFilters: { starred: true, from: "karin" } }));
    expect(from.value).toBe("karin");
    // Cleared once the search has caught up: the field follows.
    act(() => useMailStore.setState({ searchFilters: { starred: true } }));
    expect(from.value).toBe("");
  });

  test("focus entering and leaving the panel tells the store", () => {
    render(
      <>
        <SearchFilterPanel />
        <button type="button">outside</button>
      </>,
    );
    const from = screen.getByPlaceholderText("sender name or address");
    fireEvent.focus(from);
    expect(useMailStore.getState().searchFocused).toBe(true);
    fireEvent.blur(from, { relatedTarget: screen.getByPlaceholderText("recipient address") });
    expect(useMailStore.getState().searchFocused).toBe(true);
    fireEvent.blur(from, { relatedTarget: screen.getByText("outside") });
    expect(useMailStore.getState().searchFocused).toBe(false);
  });
});

describe("MoveMenu", () => {
  const mailboxA = "00000000-0000-4000-8000-00000000aaaa";
  const one = buildMessageSummary({ mailboxId: mailboxA });
  const other = buildMessageSummary();
  const folders = [buildFolder({ mailboxId: mailboxA, path: "Drafts", specialUse: "DRAFTS" }), buildFolder({ mailboxId: mailboxA, path: "Clients", specialUse: "CUSTOM" })];

  test("ids from two mailboxes cannot be moved", () => {
    useMailStore.setState({ messages: [one, other], allFolders: folders });
    render(<MoveMenu emailIds={[one.id, other.id]} />);
    const button = screen.getByRole("button", { name: "Move to a folder" }) as HTMLButtonElement;
    expect([button.disabled, button.title]).toEqual([true, "These are in different mailboxes"]);
  });

  test("choosing a folder moves the messages, then calls back", async () => {
    const moveTo = vi.fn(async () => {});
    const onMoved = vi.fn();
    useMailStore.setState({ messages: [one, other], allFolders: folders, moveTo });
    render(<MoveMenu emailIds={[one.id]} onMoved={onMoved} />);
    fireEvent.click(screen.getByRole("button", { name: "Move to a folder" }));
    expect(document.activeElement).toBe(screen.getByPlaceholderText("Find a folder…"));
    expect(screen.queryByText("Drafts")).toBeNull();
    fireEvent.click(screen.getByText("Clients"));
    await act(async () => {});
    expect(moveTo).toHaveBeenCalledWith([one.id], folders[1]?.id);
    expect(onMoved).toHaveBeenCalled();
    expect(screen.queryByPlaceholderText("Find a folder…")).toBeNull();
  });

  test("draws nothing without ids", () => {
    const { container } = render(<MoveMenu emailIds={[]} />);
    expect(container.innerHTML).toBe("");
  });
});
