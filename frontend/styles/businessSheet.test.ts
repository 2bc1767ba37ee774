import { afterEach, describe, expect, test } from "vitest";
import { applySheet, businessFeatures, themeColour } from "./testing/appliedSheet.js";

// What the Business workspace's sheet gives the markup its screens draw, read from the cascade.

let removeSheet = () => {};
afterEach(() => {
  removeSheet();
  document.body.innerHTML = "";
});

function draw(theme: "light" | "dark", html: string) {
  removeSheet = applySheet(businessFeatures, theme);
  document.body.innerHTML = html;
}
const style = (selector: string) => getComputedStyle(document.querySelector(selector) as HTMLElement);

describe.each(["light", "dark"] as const)("in the %s theme", (theme) => {
  test.each([
    ["chip tone-warn", "--chip-warn-text"],
    ["chip tone-ok", "--ok"],
    ["chip tone-bad", "--chip-high-text"],
    ["chip is-overdue", "--danger"],
  ])("a %s is coloured by its tone", (classes, colour) => {
    draw(theme, `<span class="chip">plain</span><span class="${classes}">toned</span>`);
    expect(style(`.${classes.replace(" ", ".")}`).color).toBe(themeColour(colour));
    expect(style(`.${classes.replace(" ", ".")}`).color).not.toBe(style(".chip:not([class*=' '])").color);
  });
});

test("person and role lists draw a line under every row but the last", () => {
  draw("light", `<ul class="person-list">${"<li><button class='person-row'>Someone</button></li>".repeat(3)}</ul>`);
  const lines = [...document.querySelectorAll(".person-row")].map((row) => getComputedStyle(row).borderBottomWidth);
  expect(lines).toEqual(["1px", "1px", "0px"]);
});

test("a drawer's actions stay at its foot while its body scrolls", () => {
  draw("light", `<div class="drawer"><div class="drawer-head"></div><div class="drawer-body"><p>Long</p><div class="drawer-actions"><button>Save</button></div></div></div>`);
  expect(style(".drawer-body").overflowY).toBe("auto");
  expect(style(".drawer-actions")).toMatchObject({ position: "sticky", bottom: "-18px", backgroundColor: themeColour("--bg-shell") });
});

test("the access grid keeps its department column while it scrolls sideways under a full scroll bar", () => {
  draw(
    "light",
    `<div class="matrix-scroll"><table class="matrix"><thead><tr><th class="matrix-corner">Department</th><th>Finance</th></tr></thead>
     <tbody><tr><th>Sales</th><td><button class="matrix-cell tone-none">None</button></td></tr></tbody></table></div>`,
  );
  expect(style(".matrix-scroll")).toMatchObject({ overflowX: "auto", scrollbarWidth: "auto" });
  for (const head of [".matrix thead th:first-child", ".matrix tbody th"]) expect(style(head)).toMatchObject({ position: "sticky", left: "0px" });
  expect(style(".matrix thead th:last-child").position).not.toBe("sticky");
});

test("a work table keeps a reference's code, next date and open money on one line", () => {
  const cells = ["OP-2026-0142", "Title", "Client", "Owner", "Status", "Health", "2026-03-01", "€1,250.00"];
  draw("light", `<div class="operations-work"><table class="data-table"><tbody><tr>${cells.map((cell) => `<td>${cell}</td>`).join("")}</tr></tbody></table></div>`);
  const wrapping = [...document.querySelectorAll("td")].map((cell) => getComputedStyle(cell).whiteSpace === "nowrap");
  expect(wrapping).toEqual([true, false, false, false, false, false, true, true]);
});
