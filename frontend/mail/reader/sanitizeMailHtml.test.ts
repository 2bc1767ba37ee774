// @vitest-environment jsdom
// The purifier needs a standards-complete DOM; in happy-dom it lets active content through.
import { expect, test } from "vitest";
import { sanitizeMailHtml } from "./sanitizeMailHtml.js";

test.each([
  ["a script element", "<p>Hi</p><script>alert(1)</script>", "<p>Hi</p>"],
  ["a script in the head of a whole document", "<html><head><script>steal()</script></head><body><p>x</p></body></html>", "<p>x</p>"],
  ["event-handler attributes", '<img src="cid:logo" onerror="alert(1)"><p onclick="x()" onmouseover="y()">t</p>', '<img src="cid:logo"><p>t</p>'],
  ["a javascript: link", '<a href="javascript:alert(1)">go</a>', "<a>go</a>"],
  ["a javascript: link in disguise", '<a href=" JaVaScRiPt:alert(1)">go</a>', "<a>go</a>"],
  ["a vbscript: link", '<a href="vbscript:msgbox(1)">go</a>', "<a>go</a>"],
  ["a data: page behind a link", '<a href="data:text/html,<script>alert(1)</script>">go</a>', "<a>go</a>"],
  ["frames", '<iframe src="https://evil.example"></iframe><frameset><frame src="x"></frameset>t', "t"],
  ["objects and embeds", '<object data="x.swf"></object><embed src="x.swf">t', "t"],
  [
    "a form, keeping its text",
    '<form action="https://evil.example/steal"><label>Password</label><input name="p"><button>Send</button></form>',
    "<label>Password</label>Send",
  ],
  ["an svg script", '<svg><script>alert(1)</script><a href="javascript:x()"><text>t</text></a></svg>', "<svg><a><text>t</text></a></svg>"],
  ["a meta refresh", '<meta http-equiv="refresh" content="0;url=https://evil.example"><p>t</p>', "<p>t</p>"],
])("removes %s", (_case, html, clean) => {
  expect(sanitizeMailHtml(html)).toBe(clean);
});

test.each([
  ["a blocked remote image placeholder", '<img data-pelu-blocked="" alt="logo">'],
  ["an allowed sender's remote image", '<img src="https://cdn.example/logo.png" width="120">'],
  ["an inline image by content id", '<img src="cid:part1@mail">'],
  ["an inline image as data", '<img src="data:image/png;base64,iVBORw0KGgo=">'],
  ["quoted text and separators of compose", '<hr class="pelu-sep"><blockquote class="pelu-quote"><p>Earlier</p></blockquote>'],
  ["web and mail links", '<a href="https://example.com/a?b=1">w</a> <a href="mailto:a@example.com">m</a> <a href="#top">t</a>'],
  ["layout styles", '<table style="width:100%"><tbody><tr><td style="color:#667">x</td></tr></tbody></table>'],
])("keeps %s", (_case, html) => {
  expect(sanitizeMailHtml(html)).toBe(html);
});
