import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { SideScroll } from "./SideScroll.js";

afterEach(cleanup);

/** Gives the row's scroller the sizes a browser would lay out, and its position. */
function laidOut(width: number, content: number) {
  const scroller = document.querySelector(".row") as HTMLElement;
  Object.defineProperty(scroller, "clientWidth", { configurable: true, value: width });
  Object.defineProperty(scroller, "scrollWidth", { configurable: true, value: content });
  const scrollBy = vi.fn();
  scroller.scrollBy = scrollBy as typeof scroller.scrollBy;
  const scrollTo = (left: number) =>
    act(() => {
      scroller.scrollLeft = left;
      fireEvent.scroll(scroller);
    });
  return { scrollBy, scrollTo };
}

const steps = () => screen.queryAllByRole("button").map((button) => button.getAttribute("aria-label"));

const row = () => (
  <SideScroll className="row" label="the tabs">
    <span>one</span>
    <span>two</span>
  </SideScroll>
);

test("a row that fits has no step buttons", () => {
  render(row());
  const { scrollTo } = laidOut(400, 400);
  scrollTo(0);
  expect(steps()).toEqual([]);
});

test("a cut row says there is more at each cut edge, and its step button moves on by most of a width", () => {
  render(row());
  const { scrollBy, scrollTo } = laidOut(400, 1000);
  scrollTo(0);
  expect(steps()).toEqual(["Scroll the tabs on"]);
  expect(document.querySelector(".side-scroll")?.className).toBe("side-scroll has-after");

  fireEvent.click(screen.getByRole("button", { name: "Scroll the tabs on" }));
  expect(scrollBy).toHaveBeenCalledWith({ left: 320, behavior: "smooth" });

  scrollTo(300);
  expect(steps()).toEqual(["Scroll the tabs back", "Scroll the tabs on"]);
  scrollTo(600);
  expect(steps()).toEqual(["Scroll the tabs back"]);
  fireEvent.click(screen.getByRole("button", { name: "Scroll the tabs back" }));
  expect(scrollBy).toHaveBeenLastCalledWith({ left: -320, behavior: "smooth" });
  // The buttons are for the pointer: keyboard users reach each item itself, which scrolls it into view.
  expect(screen.getAllByRole("button").map((button) => button.tabIndex)).toEqual([-1]);
});
