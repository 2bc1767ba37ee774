import { expect, test } from "vitest";

import { snippetOf } from "./messages.js";

test.each([
  ["text in document order, hidden parts left out", "<p>One <b>two</b></p><style>p{}</style><div>three</div>", "One two three"],
  ["20,000 nested divs", `top${"<div>".repeat(20_000)}deep${"</div>".repeat(20_000)}`, "top"],
  ["5,000 nested tables", `top${"<table><tr><td>".repeat(5_000)}cell${"</td></tr></table>".repeat(5_000)}`, "top"],
  ["nesting with text on the way down", `${"<div>a ".repeat(3_000)}`, "a a a"],
])("the snippet of %s", (_case, html, starts) => {
  expect(snippetOf(null, html).startsWith(starts)).toBe(true);
});
