import { cleanup, render } from "@testing-library/react";
import type { ReactElement } from "react";
import { afterEach, expect, test } from "vitest";
import { Icon } from "./Icon";
import { iconNames, type IconName } from "./iconSet";

afterEach(cleanup);

const svgOf = (ui: ReactElement) => render(ui).container.querySelector("svg") as SVGSVGElement;

test("the set holds 79 glyphs", () => {
  expect(iconNames).toHaveLength(79);
});

test.each(iconNames)("%s draws stroked geometry", (name) => {
  const svg = svgOf(<Icon name={name} />);
  const shapes = [...svg.children];
  expect(shapes.length).toBeGreaterThan(0);
  for (const shape of shapes) {
    const geometry = ["d", "points", "x2", "r", "width"].filter((attribute) => shape.getAttribute(attribute));
    expect(geometry, shape.outerHTML).not.toHaveLength(0);
  }
});

test("drawing defaults: 16 px box, 24-unit view, current colour stroke, hidden from assistive technology", () => {
  const svg = svgOf(<Icon name="check" />);
  expect(Object.fromEntries([...svg.attributes].map((a) => [a.name, a.value]))).toEqual({
    width: "16",
    height: "16",
    viewBox: "0 0 24 24",
    fill: "none",
    stroke: "currentColor",
    "stroke-width": "1.8",
    "stroke-linecap": "round",
    "stroke-linejoin": "round",
    "aria-hidden": "true",
  });
});

test("size and further attributes override the defaults", () => {
  const svg = svgOf(<Icon name="refresh" size={13} className="is-spinning" strokeWidth={2} />);
  expect([svg.getAttribute("width"), svg.getAttribute("class"), svg.getAttribute("stroke-width")]).toEqual([
    "13",
    "is-spinning",
    "2",
  ]);
});

test("an unknown name keeps its box and draws nothing", () => {
  const svg = svgOf(<Icon name={"nope" as IconName} size={20} />);
  expect([svg.getAttribute("width"), svg.getAttribute("height"), svg.children.length]).toEqual(["20", "20", 0]);
});
