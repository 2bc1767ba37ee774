import { describe, expect, test } from "vitest";
import { formatDateTime } from "../../shell/dates.js";
import { buildMessageBodies, buildReplyQuote, escapeHtml, htmlToText, type QuotedMessage } from "./messageBodies.js";

const SENT = "2026-03-02T08:15:00.000Z";
const when = formatDateTime(SENT);
const SEP = '<hr class="pelu-sep" />';

describe("escapeHtml", () => {
  test.each([
    ['Tom & "Jerry" <b>', "Tom &amp; &quot;Jerry&quot; &lt;b&gt;"],
    ["it's", "it's"],
    ["&lt;", "&amp;lt;"],
  ])("%j", (input, output) => expect(escapeHtml(input)).toBe(output));
});

describe("htmlToText", () => {
  test.each([
    ["", ""],
    ["<p>One</p><p>Two</p>", "One\nTwo"],
    ["a<BR>b<br/>c<br />   d<br\n>e", "a\nb\nc\nd\ne"],
    ["<h2>Title</h2><ul><li>x</li><li>y</li></ul>", "Title\nx\ny"],
    ["<table><tr><td>a</td></tr><tr><td>b</td></tr></table>", "a\nb"],
    ["<div>a</div><div></div><div></div><div>b</div>", "a\n\nb"],
    ['<STYLE type="text/css">.a{}</STYLE>x<style>p{}</style>y', "x y"],
    ["a&nbsp;b &lt;c&gt; &amp; &quot;", 'a b <c> & &quot;'],
    ["&amp;lt;b&amp;gt;", "&lt;b&gt;"],
    ['<a href="x">link</a> <span>text</span>', "link text"],
  ])("%j", (input, output) => expect(htmlToText(input)).toBe(output));
});

const message = (change: Partial<QuotedMessage>): QuotedMessage => ({
  fromName: "Ana Costa",
  fromAddress: "ana@costa.example",
  sentAt: SENT,
  bodyText: null,
  bodyHtml: null,
  ...change,
});

describe("buildReplyQuote", () => {
  test.each<[string, Partial<QuotedMessage>, string, string]>([
    [
      "text body: one quoted line each",
      { bodyText: "one\ntwo\nthree" },
      `On ${when}, Ana Costa wrote:\n> one\n> two\n> three`,
      `<p class="pelu-quote-attribution">On ${when}, Ana Costa wrote:</p><blockquote class="pelu-quote"><pre>one\ntwo\nthree</pre></blockquote>`,
    ],
    [
      "HTML body only: text converted, HTML kept as it is",
      { bodyHtml: "<style>p{}</style><p>Hi &amp; bye</p>" },
      `On ${when}, Ana Costa wrote:\n> Hi & bye`,
      `<p class="pelu-quote-attribution">On ${when}, Ana Costa wrote:</p><blockquote class="pelu-quote"><style>p{}</style><p>Hi &amp; bye</p></blockquote>`,
    ],
    [
      "no name and no address",
      { fromName: null, fromAddress: "", bodyText: "x" },
      `On ${when}, them wrote:\n> x`,
      `<p class="pelu-quote-attribution">On ${when}, them wrote:</p><blockquote class="pelu-quote"><pre>x</pre></blockquote>`,
    ],
    [
      "the address when the name is empty; text and name escaped in the HTML only",
      { fromName: "", fromAddress: "<a@b.example>", bodyText: "1 < 2" },
      `On ${when}, <a@b.example> wrote:\n> 1 < 2`,
      `<p class="pelu-quote-attribution">On ${when}, &lt;a@b.example&gt; wrote:</p><blockquote class="pelu-quote"><pre>1 &lt; 2</pre></blockquote>`,
    ],
  ])("%s", (_name, change, text, html) => expect(buildReplyQuote(message(change))).toEqual({ text, html }));
});

describe("buildMessageBodies", () => {
  const quote = { text: "On then, Ana wrote:\n> hi", html: "<p>quoted</p>" };
  test.each<[string, string, string | null, typeof quote | null, string, string]>([
    ["typed text alone", "Hello", null, null, "Hello", "<p>Hello</p>"],
    ["paragraphs and a line break", "First\n\nSecond\nline", null, null, "First\n\nSecond\nline", "<p>First</p><p>Second<br />line</p>"],
    ["longer blank runs part paragraphs once", "a\n\n\n\nb", null, null, "a\n\n\n\nb", "<p>a</p><p>b</p>"],
    ["typed text escaped into HTML", '1 < 2 & "q"', null, null, '1 < 2 & "q"', "<p>1 &lt; 2 &amp; &quot;q&quot;</p>"],
    ["typed text kept untrimmed", "  hi \n", null, null, "  hi \n", "<p>  hi <br /></p>"],
    [
      "typed text, signature and quote",
      "Thanks",
      "<p>Mira<br>Operations</p>",
      quote,
      "Thanks\n\n--\nMira\nOperations\n\nOn then, Ana wrote:\n> hi",
      `<p>Thanks</p>${SEP}<p>Mira<br>Operations</p>${SEP}<p>quoted</p>`,
    ],
    [
      "empty typed text: plain text starts with the signature, HTML with an empty paragraph",
      "",
      "<p>Mira</p>",
      quote,
      "--\nMira\n\nOn then, Ana wrote:\n> hi",
      `<p></p>${SEP}<p>Mira</p>${SEP}<p>quoted</p>`,
    ],
    ["empty typed text and only a quote", "", null, quote, "On then, Ana wrote:\n> hi", `<p></p>${SEP}<p>quoted</p>`],
    [
      "a signature without text adds no dash line but keeps its HTML",
      "Hi",
      '<img src="logo.png">',
      null,
      "Hi",
      `<p>Hi</p>${SEP}<img src="logo.png">`,
    ],
  ])("%s", (_name, typed, signature, withQuote, bodyText, bodyHtml) =>
    expect(buildMessageBodies(typed, signature, withQuote)).toEqual({ bodyText, bodyHtml }),
  );
});
