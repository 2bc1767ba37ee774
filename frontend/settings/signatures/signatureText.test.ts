import { describe, expect, test } from "vitest";
import { escapeHtml, fillSignatureVariables, newSignatureForm, renderSignature, signatureValues, tidySignatureBreaks } from "./signatureText.js";

describe("fillSignatureVariables", () => {
  const values = { name: "Mira", title: "", company: "Lindqvist & Hale", note: "<b>hi</b> \"quoted\" it's" };
  test.each([
    ["a known name", "<p>{{name}}</p>", "<p>Mira</p>"],
    ["white space inside the braces", "{{  name }}", "Mira"],
    ["an empty value", "[{{title}}]", "[]"],
    ["a value escaped, ampersand first", "{{company}}", "Lindqvist &amp; Hale"],
    ["a tag, quotes and apostrophe in a value", "{{note}}", "&lt;b&gt;hi&lt;/b&gt; &quot;quoted&quot; it's"],
    ["an unknown name stays", "{{phone}}", "{{phone}}"],
    ["a hyphenated name stays", "{{job-title}}", "{{job-title}}"],
    ["the frame's own markup and entities kept", "<b>&amp;</b>{{name}}", "<b>&amp;</b>Mira"],
    ["a name from the prototype is not a value", "{{constructor}}", "{{constructor}}"],
  ])("%s", (_case, frame, filled) => {
    expect(fillSignatureVariables(frame, values)).toBe(filled);
  });
});

test("escapeHtml replaces & before the entities it writes", () => {
  expect(escapeHtml("&lt;")).toBe("&amp;lt;");
});

describe("tidySignatureBreaks", () => {
  test.each([
    ["a run of breaks becomes one", "a<br><BR/> <br />b", "a<br />b"],
    ["breaks after an opening block tag, attributes and all", '<p class="x">\n <br/>a</p>', '<p class="x">a</p>'],
    ["breaks before a closing block tag", "<div>a<br /> </div>", "<div>a</div>"],
    ["breaks at the start, with blanks before them", "  <br>a", "a"],
    ["breaks at the end", "a<br/>", "a"],
    ["a td and an li", "<td><br>x</td><li>y<br></li>", "<td>x</td><li>y</li>"],
    ["a break inside a line stays", "a<br />b", "a<br />b"],
    ["other tags are no blocks", "<pre><br>x</pre>", "<pre><br>x</pre>"],
  ])("%s", (_case, html, tidied) => {
    expect(tidySignatureBreaks(html)).toBe(tidied);
  });
});

describe("previews", () => {
  const signer = {
    displayName: "Mira Lindqvist",
    title: "",
    company: "Lindqvist & Hale",
    mailboxes: [
      { id: "m1", address: "ops@lhf.example" },
      { id: "m2", address: "accounts@lhf.example" },
    ],
    personalLine: "Direct line 100",
  };

  test("the empty form with no title collapses the double break", () => {
    const values = signatureValues(signer, null, false);
    expect(renderSignature(newSignatureForm().contentHtml, values)).toBe(
      "<p><strong>Mira Lindqvist</strong><br />Lindqvist &amp; Hale<br />ops@lhf.example</p>",
    );
  });

  test.each([
    ["every mailbox: the first one's address", null, "ops@lhf.example"],
    ["its own mailbox", "m2", "accounts@lhf.example"],
    ["a mailbox not in the list", "gone", ""],
  ])("%s", (_case, mailboxId, address) => {
    expect(signatureValues(signer, mailboxId, false)).toMatchObject({ email: address, mailbox: address });
  });

  test("no mailbox at all leaves the address empty; the personal line only where the frame allows one", () => {
    expect(signatureValues({ ...signer, mailboxes: [] }, null, false)).toMatchObject({ email: "", personalLine: "" });
    expect(signatureValues(signer, null, true).personalLine).toBe("Direct line 100");
  });
});
