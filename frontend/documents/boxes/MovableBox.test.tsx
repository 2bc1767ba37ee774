import { fireEvent, render } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, test, vi } from "vitest";
import { MovableBox } from "./MovableBox.js";
import type { BoxRect } from "./pageBox.js";

function Owner({ onSelect, selected }: { onSelect: () => void; selected: boolean }) {
  const [rect, setRect] = useState<BoxRect & { page: number }>({ page: 1, x: 0.1, y: 0.1, width: 0.2, height: 0.1 });
  return (
    <div data-testid="page" onClick={() => onSelect()}>
      <MovableBox rect={rect} zoomed={() => ({ width: 200, height: 400 })} selected={selected} onChange={setRect} onSelect={onSelect}>
        <span>Name</span>
      </MovableBox>
      <output>{JSON.stringify(rect)}</output>
    </div>
  );
}

const shown = (container: HTMLElement) => JSON.parse(container.querySelector("output")?.textContent ?? "{}") as BoxRect;

describe("MovableBox", () => {
  test("moves follow the pointer from the press, not from the last move, and a click stays in the box", () => {
    const onSelect = vi.fn();
    const { container } = render(<Owner onSelect={onSelect} selected />);
    const box = container.querySelector(".movable") as HTMLElement;
    expect(box.style.left).toBe("10%");
    fireEvent.pointerDown(box, { clientX: 50, clientY: 50, pointerId: 1 });
    fireEvent.pointerMove(box, { clientX: 90, clientY: 50, pointerId: 1 });
    fireEvent.pointerMove(box, { clientX: 70, clientY: 90, pointerId: 1 });
    fireEvent.pointerMove(box, { clientX: 70, clientY: 90, pointerId: 1 });
    const moved = shown(container);
    expect(moved.x).toBeCloseTo(0.2, 12);
    expect(moved.y).toBeCloseTo(0.2, 12);
    expect(moved).toMatchObject({ width: 0.2, page: 1 });
    fireEvent.pointerUp(box, { pointerId: 1 });
    fireEvent.pointerMove(box, { clientX: 190, clientY: 390, pointerId: 1 });
    expect(shown(container).x).toBeCloseTo(0.2, 12);
    fireEvent.click(box);
    expect(onSelect).toHaveBeenCalledTimes(1);
  });

  test("a press on the grip resizes and never moves", () => {
    const { container } = render(<Owner onSelect={() => undefined} selected />);
    const grip = container.querySelector(".movable-grip") as HTMLElement;
    expect(grip.getAttribute("role")).toBe("presentation");
    fireEvent.pointerDown(grip, { clientX: 100, clientY: 100, pointerId: 2 });
    fireEvent.pointerMove(grip, { clientX: 120, clientY: 140, pointerId: 2 });
    const resized = shown(container);
    expect(resized).toMatchObject({ x: 0.1, y: 0.1 });
    expect(resized.width).toBeCloseTo(0.3, 12);
    expect(resized.height).toBeCloseTo(0.2, 12);
  });

  test("an unselected box has no grip", () => {
    const { container } = render(<Owner onSelect={() => undefined} selected={false} />);
    expect(container.querySelector(".movable-grip")).toBeNull();
    expect(container.querySelector(".movable")?.className).toBe("movable");
  });
});
