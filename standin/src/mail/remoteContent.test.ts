import { describe, expect, test } from "vitest";

import { snippetOf } from "../state/messages.js";
import { blockRemoteContent } from "./remoteContent.js";

// Hostile and ordinary mail HTML: no remote picture survives, whatever its spelling; what is
// local (data:, cid:), what is not a load (links) and the style sheets (the reader's frame
// holds those back itself) stay.

const remoteAddresses = /https?:|\/\/tracker|tracker\.example/i;

describe("blocking remote content", () => {
  test.each([
    ["a quoted src", '<img src="https://tracker.example/a.gif">'],
    ["an unquoted src", "<img src=https://tracker.example/a.gif>"],
    ["a spaced, upper-case src", '<IMG  SRC = "HTTPS://tracker.example/a.gif" >'],
    ["an entity-encoded address", '<img src="&#104;ttps://tracker.example/a.gif">'],
    ["a protocol-relative address", '<img src="//tracker.example/a.gif">'],
    ["a srcset", '<img srcset="data:image/gif;base64,R0lG 1x, https://tracker.example/b.gif 2x">'],
    ["a picture's source", '<picture><source srcset="https://tracker.example/c.webp"><img src="cid:logo"></picture>'],
    ["a table background", '<table background="https://tracker.example/bg.png"><tr><td background=https://tracker.example/td.png>x</td></tr></table>'],
    ["a video poster", '<video poster="https://tracker.example/p.jpg"></video>'],
    ["an inline style url()", '<div style="background-image: url(https://tracker.example/s.png)">x</div>'],
    ["a quoted url() with a parenthesis inside", `<div style='background:url("https://tracker.example/a)b.png")'>x</div>`],
    ["an escaped url()", '<div style="background: \\75 rl(https://tracker.example/e.png)">x</div>'],
    ["an unclosed url()", '<div style="background: url(https://tracker.example/u.png">x</div>'],
    ["an SVG image", '<svg><image href="https://tracker.example/svg.png"/><image xlink:href="https://tracker.example/x.png"/></svg>'],
    ["a base that would make relative addresses remote", '<base href="https://tracker.example/"><img src="pixel.gif">'],
    ["an image inside a template", '<template><img src="https://tracker.example/t.gif"></template>'],
  ])("%s loads nothing", (_case, html) => {
    const { html: served, blocked } = blockRemoteContent(html);
    expect(served).not.toMatch(remoteAddresses);
    expect(blocked).toBeGreaterThan(0);
  });

  test("a blocked image becomes a placeholder and keeps its other attributes", () => {
    expect(blockRemoteContent('<p>Hi</p><img alt="logo" width=120 src="https://tracker.example/l.png">').html).toBe('<p>Hi</p><img alt="logo" width="120" data-pelu-blocked="">');
  });

  test("local images, links, style sheets and the rest of the mail stay as they were", () => {
    const html = '<style>p { color: red }</style><p style="color:red">Hi <a href="https://carrier.example/track">track</a></p><img src="cid:logo@x"><img src="data:image/png;base64,iVBOR">';
    expect(blockRemoteContent(html)).toEqual({ html, blocked: 0 });
  });

  test("each remote load is counted once", () => {
    expect(blockRemoteContent('<img src="https://t.example/1"><img src=https://t.example/2><table><tr><td background="https://t.example/3">').blocked).toBe(3);
  });
});

describe("snippets", () => {
  test.each([
    ["text, with its runs of white space folded", "Hello   team,\n\nthe VGM is filed.", null, "Hello team, the VGM is filed."],
    ["HTML without its head, styles and scripts, entities read", null, "<html><head><title>T</title><style>p{}</style></head><body><p>Fish &amp; chips</p><script>x()</script><p>today</p></body></html>", "Fish & chips today"],
    ["nothing", null, null, ""],
  ])("from %s", (_case, text, html, snippet) => {
    expect(snippetOf(text, html)).toBe(snippet);
  });

  test("a very large body gives its snippet from its start", () => {
    expect(snippetOf(null, `<p>${"word ".repeat(2_000_000)}</p>`)).toBe("word ".repeat(32));
  });
});
