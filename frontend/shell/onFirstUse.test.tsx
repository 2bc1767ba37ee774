import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { ErrorBoundary } from "./ErrorBoundary.js";
import { onFirstUse } from "./onFirstUse.js";

afterEach(() => {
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

  test("a module that does not arrive shows an error with a retry, which asks for it again", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const load = vi.fn<() => Promise<typeof Greeting>>().mockRejectedValueOnce(new TypeError("Importing a module script failed."));
    load.mockResolvedValue(Greeting);
    const Loaded = onFirstUse(load);
    render(<Loaded name="Anna" />);
    expect(await screen.findByText("This part of Zarim could not be loaded.")).toBeTruthy();
    await act(async () => screen.getByRole("button", { name: "Try again" }).click());
    expect(await screen.findByText("Hello Anna")).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(2);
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
