import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useRef, useState } from "react";
import { afterEach, describe, expect, test } from "vitest";
import { firstStop, useFocusStays, useHeadingFocus } from "./focusMoves.js";

afterEach(cleanup);

// A region whose button is replaced by another when pressed, as an answer replaces an action by the next one.
function Steps({ onStep, autoFocus = false }: { onStep?: () => void; autoFocus?: boolean }) {
  const [step, setStep] = useState(0);
  const region = useRef<HTMLDivElement>(null);
  useFocusStays(region);
  return (
    <>
      <button type="button">Elsewhere</button>
      <div ref={region}>
        <button
          key={step}
          type="button"
          autoFocus={autoFocus && step === 0}
          onClick={() => {
            onStep?.();
            setStep(step + 1);
          }}
        >
          Step {step}
        </button>
      </div>
    </>
  );
}

describe("the focus stays in a region across its changes", () => {
  test("a replaced button hands the focus to the one in its place", () => {
    render(<Steps />);
    const first = screen.getByRole("button", { name: "Step 0" });
    first.focus();
    fireEvent.click(first);
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Step 1" }));
  });

  test("a focus that came into the region as it was drawn, before its effects ran, is kept too", () => {
    render(<Steps autoFocus />);
    const first = screen.getByRole("button", { name: "Step 0" });
    expect(document.activeElement).toBe(first);
    fireEvent.click(first);
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Step 1" }));
  });

  test.each([
    ["a focus the user moved elsewhere", () => screen.getByRole("button", { name: "Elsewhere" }).focus()],
    ["a pointer press outside", () => fireEvent.pointerDown(document.body)],
  ])("%s lets it go", (_case, away) => {
    render(<Steps onStep={away} />);
    const first = screen.getByRole("button", { name: "Step 0" });
    first.focus();
    fireEvent.click(first);
    expect(document.activeElement).not.toBe(screen.getByRole("button", { name: "Step 1" }));
  });

  test("a region the focus never entered takes none", () => {
    render(<Steps />);
    act(() => fireEvent.click(screen.getByRole("button", { name: "Step 0" })));
    expect(document.activeElement).toBe(document.body);
  });
});

test("the first stop of a region skips what is disabled, hidden or taken out of Tab", () => {
  document.body.innerHTML = `<div id="r"><button disabled>a</button><div hidden><button>b</button></div><span tabindex="-1">c</span><input aria-label="d"></div>`;
  expect(firstStop(document.getElementById("r"))?.getAttribute("aria-label")).toBe("d");
  expect(firstStop(document.querySelector<HTMLElement>("input"))).toBe(document.querySelector("input"));
  document.body.innerHTML = "";
});

test("a page's heading takes the focus as it appears, without becoming a Tab stop", () => {
  function Page() {
    const heading = useHeadingFocus();
    return <h1 ref={heading}>Invoices</h1>;
  }
  render(<Page />);
  const heading = screen.getByRole("heading", { name: "Invoices" });
  expect(document.activeElement).toBe(heading);
  expect(heading.tabIndex).toBe(-1);
});
