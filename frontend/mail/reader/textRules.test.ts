import { describe, expect, test } from "vitest";
import { htmlToText } from "./htmlToText.js";
import { linkifyText, type TextPiece } from "./linkifyText.js";
import { replySubject } from "./replySubject.js";

test.each([
  ["Offer", "Re: Offer"],
  ["RE: Offer", "RE: Offer"],
  ["re:Offer", "re:Offer"],
  ["", "Re: "],
  ["Fwd: Offer", "Re: Fwd: Offer"],
  ["Reply needed", "Re: Reply needed"],
])("replySubject(%j) is %j", (subject, reply) => {
  expect(replySubject(subject)).toBe(reply);
});

const link = (text: string, href: string): TextPiece => ({ kind: "link", text, href });
const plain = (text: string): TextPiece => ({ kind: "text", text });

describe("linkifyText", () => {
  test.each<[string, string, TextPiece[]]>([
    ["no address", "Plain words only.", [plain("Plain words only.")]],
    [
      "a www address ending a sentence",
      "See www.example.com.",
      [plain("See "), link("www.example.com", "https://www.example.com"), plain(".")],
    ],
    [
      "a web address with an at sign in its path",
      "https://example.com/@anna/post",
      [link("https://example.com/@anna/post", "https://example.com/@anna/post")],
    ],
    [
      "a mail address between brackets",
      "Write (anna.berg@example.co.uk), please",
      [plain("Write ("), link("anna.berg@example.co.uk", "mailto:anna.berg@example.co.uk"), plain("), please")],
    ],
    [
      "trailing punctuation of several kinds",
      "Go to https://example.com/a?b=1)!?",
      [plain("Go to "), link("https://example.com/a?b=1", "https://example.com/a?b=1"), plain(")!?")],
    ],
    [
      "an upper-case scheme",
      "HTTPS://EXAMPLE.COM",
      [link("HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM")],
    ],
    [
      "addresses next to each other across lines",
      "a@b.io\nhttp://x.org",
      [link("a@b.io", "mailto:a@b.io"), plain("\n"), link("http://x.org", "http://x.org")],
    ],
    ["a mail address without a real domain", "user@localhost", [plain("user@localhost")]],
    [
      "a web address stops at quotes and angle brackets",
      `<https://example.com/x>"`,
      [plain("<"), link("https://example.com/x", "https://example.com/x"), plain(`>"`)],
    ],
  ])("%s", (_case, text, pieces) => {
    expect(linkifyText(text)).toEqual(pieces);
  });
});

test.each([
  ["", null],
  ["<p>Hello&nbsp;<b>there</b></p>\n\n<p>Anna</p>", "Hello there Anna"],
  ['<STYLE type="text/css">p { color: red }</STYLE><p>Body</p>', "Body"],
  ["<p>Fish &amp; chips</p>", "Fish &amp; chips"],
  ["   ", ""],
])("htmlToText(%j) is %j", (html, text) => {
  expect(htmlToText(html)).toBe(text);
});
