import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { useRef } from "react";
import { afterEach, expect, test, vi } from "vitest";
import { useCursorFocus, useRowCursor, type CursorRow } from "./useRowCursor.js";

afterEach(cleanup);

function Row({ index, cursor }: { index: number; cursor: CursorRow }) {
  const ref = useRef<HTMLLIElement>(null);
  const { focus, ...keys } = cursor;
  useCursorFocus(ref, focus);
  return (
    <li ref={ref} {...keys}>
      row {index}
    </li>
  );
}

/** Ten rows of which only the first `drawn` are in the document, as a windowed list draws them. */
function List({ drawn, onOpen }: { drawn: number; onOpen(index: number): void }) {
  const cursor = useRowCursor(10, onOpen);
  return (
    <ul data-moving={cursor.moving}>
      {Array.from({ length: drawn }, (_, index) => (
        <Row key={index} index={index} cursor={cursor.rowAt(index)} />
      ))}
    </ul>
  );
}

const rows = () => [...document.querySelectorAll("li")];
const focused = () => document.activeElement?.textContent;

test("one row takes Tab; arrows, Home and End move; Enter and Space open; other keys and modified keys do nothing", () => {
  const onOpen = vi.fn();
  render(<List drawn={10} onOpen={onOpen} />);
  expect(rows().map((row) => row.tabIndex)).toEqual([0, -1, -1, -1, -1, -1, -1, -1, -1, -1]);
  act(() => rows()[0]?.focus());
  const press = (key: string, extra = {}) => fireEvent.keyDown(document.activeElement as HTMLElement, { key, ...extra });
  press("ArrowUp");
  expect(focused()).toBe("row 0");
  press("ArrowDown");
  press("ArrowDown");
  expect(focused()).toBe("row 2");
  press("ArrowDown", { ctrlKey: true });
  press("x");
  expect(focused()).toBe("row 2");
  press("End");
  press("ArrowDown");
  expect(focused()).toBe("row 9");
  press("Home");
  expect(focused()).toBe("row 0");
  expect(rows().map((row) => row.tabIndex).indexOf(0)).toBe(0);
  press("Enter");
  press("ArrowDown");
  press(" ");
  expect(onOpen.mock.calls).toEqual([[0], [1]]);
});

test("a row moved to before it is drawn takes the focus once drawn, and is the row the list reveals", () => {
  const { rerender } = render(<List drawn={3} onOpen={() => {}} />);
  act(() => rows()[0]?.focus());
  fireEvent.keyDown(document.activeElement as HTMLElement, { key: "End" });
  expect(document.querySelector("ul")?.dataset.moving).toBe("9");
  expect(focused()).toBe("row 0");
  rerender(<List drawn={10} onOpen={() => {}} />);
  expect(focused()).toBe("row 9");
  expect(document.querySelector("ul")?.dataset.moving).toBe("-1");
});
