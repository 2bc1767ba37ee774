import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { ErrorBoundary } from "./ErrorBoundary.js";
import { moduleRetryDelayMs, onFirstUse } from "./onFirstUse.js";

afterEach(() => {
  vi.useRealTimers();
  cleanup();
  vi.restoreAllMocks();
});

function Greeting({ name }: { name: string }) {
  return <p>Hello {name}</p>;
}

describe("a component loaded on first use", () => {
  test("stands in with the skeleton until its module and the product sheet arrive, then shows with its props", async () => {
    let arrive: (component: typeof Greeting) => void = () => undefined;
    const Loaded = onFirstUse(() => new Promise<typeof Greeting>((resolve) => (arrive = resolve)));
    render(<Loaded name="Anna" />);
    expect(document.querySelector(".view-skeleton")).not.toBeNull();
    await act(async () => arrive(Greeting));
    expect(await screen.findByText("Hello Anna")).toBeTruthy();
  });

  test("a module that fails to arrive once is asked for again after a pause and shows", async () => {
    vi.useFakeTimers();
    const load = vi.fn<() => Promise<typeof Greeting>>().mockRejectedValueOnce(new TypeError("Failed to fetch dynamically imported module"));
    load.mockResolvedValue(Greeting);
    const Loaded = onFirstUse(load);
    render(<Loaded name="Anna" />);
    await act(async () => vi.advanceTimersByTimeAsync(moduleRetryDelayMs - 1));
    expect(load).toHaveBeenCalledTimes(1);
    await act(async () => vi.advanceTimersByTimeAsync(1));
    vi.useRealTimers();
    expect(await screen.findByText("Hello Anna")).toBeTruthy();
    expect(screen.queryByText("This part of Zarim could not be loaded.")).toBeNull();
  });

  test("a module that fails twice shows an error with a retry in its own place, beside the rest, and the retry asks again", async () => {
    vi.useFakeTimers();
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const failure = new TypeError("Failed to fetch dynamically imported module");
    const load = vi.fn<() => Promise<typeof Greeting>>().mockRejectedValueOnce(failure).mockRejectedValueOnce(failure);
    load.mockResolvedValue(Greeting);
    const Loaded = onFirstUse(load, null);
    render(
      <ErrorBoundary>
        <p>The rest of the window</p>
        <Loaded name="Anna" />
      </ErrorBoundary>,
    );
    expect(document.querySelector(".view-skeleton")).toBeNull();
    await act(async () => vi.advanceTimersByTimeAsync(moduleRetryDelayMs));
    vi.useRealTimers();
    expect(await screen.findByText("This part of Zarim could not be loaded.")).toBeTruthy();
    expect(screen.getByText("The rest of the window")).toBeTruthy();
    await act(async () => screen.getByRole("button", { name: "Try again" }).click());
    expect(await screen.findByText("Hello Anna")).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(3);
  });

  test("a screen that fails once loaded goes on to the boundary above", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const Broken = onFirstUse(async () => () => {
      throw new Error("the screen broke");
    });
    render(
      <ErrorBoundary scope="pane">
        <Broken />
      </ErrorBoundary>,
    );
    expect(await screen.findByText("This screen could not be shown")).toBeTruthy();
    expect(screen.queryByText("This part of Zarim could not be loaded.")).toBeNull();
  });
});
