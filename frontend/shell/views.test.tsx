import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { useNoticeStore } from "../core/notices/noticeStore.js";
import { ErrorBoundary } from "./ErrorBoundary.js";
import { NoticeStack } from "./NoticeStack.js";
import { ZoomControl } from "./ZoomControl.js";

afterEach(() => {
  cleanup();
  useNoticeStore.getState().clear();
  localStorage.clear();
  vi.restoreAllMocks();
});

describe("NoticeStack", () => {
  test("shows nothing without notices, then counted rows that dismiss", () => {
    const { container } = render(<NoticeStack />);
    expect(container.innerHTML).toBe("");
    act(() => {
      for (let i = 0; i < 5; i++) useNoticeStore.getState().push("Could not save");
      useNoticeStore.getState().push("Offline", "warn");
    });
    const rows = container.querySelectorAll(".notice-stack[role=status] .notice");
    expect([...rows].map((row) => [row.className, row.textContent])).toEqual([
      ["notice tone-bad", "Could not save ×5"],
      ["notice tone-warn", "Offline"],
    ]);
    fireEvent.click(screen.getAllByRole("button", { name: "Dismiss" })[0] as HTMLElement);
    expect(useNoticeStore.getState().notices.map((n) => n.message)).toEqual(["Offline"]);
  });
});

describe("ErrorBoundary", () => {
  function Failing({ fail }: { fail: boolean }) {
    if (fail) throw new Error("bad record");
    return <p>fine</p>;
  }

  function Pane() {
    const [view, setView] = useState("a");
    const [fail, setFail] = useState(true);
    return (
      <>
        <button onClick={() => setView("b")}>switch</button>
        <button onClick={() => setFail(false)}>mend</button>
        <ErrorBoundary scope="pane" resetKey={view}>
          <Failing fail={fail && view === "a"} />
        </ErrorBoundary>
      </>
    );
  }

  test("a pane shows its fallback and renders again when its reset key changes", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(<Pane />);
    expect(screen.getByRole("alert").textContent).toBe("This screen could not be shownbad recordTry again");
    fireEvent.click(screen.getByText("switch"));
    expect(screen.getByText("fine")).toBeTruthy();
  });

  test("Try again renders the wrapped views again", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(<Pane />);
    fireEvent.click(screen.getByText("mend"));
    expect(screen.queryByText("fine")).toBeNull();
    fireEvent.click(screen.getByText("Try again"));
    expect(screen.getByText("fine")).toBeTruthy();
  });

  test("the application scope offers a reload", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(
      <ErrorBoundary>
        <Failing fail />
      </ErrorBoundary>,
    );
    expect(screen.getByRole("heading").textContent).toBe("Something went wrong");
    expect(document.querySelector(".auth-card .crash-detail")?.textContent).toBe("bad record");
    expect(screen.getByRole("button", { name: "Reload Zarim" })).toBeTruthy();
  });
});

describe("ZoomControl", () => {
  test.each([
    ["2", "100%"],
    ["0.7", "70%"],
  ])("a stored %s starts at %s", (stored, shown) => {
    localStorage.setItem("pelu.zoom", stored);
    render(<ZoomControl />);
    expect(screen.getByTitle("Reset to 100%").textContent).toBe(shown);
  });

  test("zooming in five times reaches 150% and disables the button; reset returns to 100%", () => {
    render(<ZoomControl />);
    const zoomIn = screen.getByRole("button", { name: "Zoom in" }) as HTMLButtonElement;
    for (let i = 0; i < 5; i++) fireEvent.click(zoomIn);
    expect([screen.getByTitle("Reset to 100%").textContent, zoomIn.disabled]).toEqual(["150%", true]);
    expect(localStorage.getItem("pelu.zoom")).toBe("1.5");
    fireEvent.change(screen.getByRole("slider", { name: "Zoom" }), { target: { value: "80" } });
    expect(localStorage.getItem("pelu.zoom")).toBe("0.8");
    fireEvent.click(screen.getByTitle("Reset to 100%"));
    expect([localStorage.getItem("pelu.zoom"), document.documentElement.style.getPropertyValue("zoom")]).toEqual(["1", ""]);
  });
});
