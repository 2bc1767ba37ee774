import { describe, expect, test } from "vitest";
import { buildSuggestion } from "../../core/contract/fixtures/index.js";
import type { ContextMail, Suggestion, SuggestionKind } from "../../core/contract/index.js";
import { messagePlainText } from "./messagePlainText.js";
import { blockTextFromLabel, confidenceBand, kindLook, suggestionSummary } from "./suggestionText.js";
import { acceptOutcomeText, buildWhyReasons, shortSubject } from "./whyReasons.js";

type Payload = Suggestion["payload"];

const mail = (fields: Partial<ContextMail>): ContextMail => ({
  emailId: crypto.randomUUID(),
  subject: "Booking",
  fromName: null,
  fromAddress: null,
  sentAt: "2025-03-10T08:00:00.000Z",
  isOutbound: false,
  isSource: false,
  snippet: null,
  ...fields,
});

describe("suggestion card texts", () => {
  test.each([
    [0.85, "high"],
    [0.849, "medium"],
    [0.6, "medium"],
    [0.59, "low"],
  ])("confidence %s is %s", (confidence, band) => {
    expect(confidenceBand(confidence)).toBe(band);
  });

  test.each<[string, SuggestionKind, Payload, string]>([
    ["a named checklist counts its items", "CHECKLIST", { name: "Kitchen", title: "ignored", items: [{}, {}, {}, {}] }, "Kitchen — 4 tasks"],
    ["a checklist of one", "CHECKLIST", { name: "Visit", items: [{ title: "Call" }] }, "Visit — 1 task"],
    ["a checklist without a name falls to its title", "CHECKLIST", { title: "Standard set", items: [] }, "Standard set"],
    ["tags when there is no title", "TAG", { tags: ["Urgent", "Customs"] }, "Urgent, Customs"],
    ["the reference title last", "REFERENCE_LINK", { referenceTitle: "Nordvik — 4711" }, "Nordvik — 4711"],
    ["nothing named", "TAG", { tags: "Urgent" }, ""],
  ])("%s", (_what, kind, payload, summary) => {
    expect(suggestionSummary({ kind, payload })).toBe(summary);
  });

  test.each([
    ["Re: FW: Invoice 12/03/2025 for order 77", "Invoice for order 77"],
    ["fwd :RE:  Delivery 3.4 arrives 14-11-24", "Delivery arrives"],
    ["Order 1234/56789 shipped", "Order 1234/56789 shipped"],
    ["Re: 01.02", ""],
  ])("block text from %j", (label, text) => {
    expect(blockTextFromLabel(label)).toBe(text);
  });
});

describe("why reasons", () => {
  test("a code matches subjects whatever their spacing and case", () => {
    const suggestion = buildSuggestion({ kind: "REFERENCE", payload: { externalIds: [{ label: "booking", value: "AB-1234" }, { value: "" }, { label: "", value: "77" }] }, evidence: [] });
    const emails = [mail({ subject: "Booking ab1234 confirmed" }), mail({ subject: "Re: Booking AB 1234" }), mail({ subject: "Invoice" })];
    const codes = buildWhyReasons(suggestion, emails).filter((reason) => reason.id.startsWith("code:"));
    expect(codes.map(({ id, label, detail, emailIds }) => ({ id, label, detail, emailIds }))).toEqual([
      { id: "code:AB-1234", label: "booking AB-1234", detail: "carried in the subject of 2 messages", emailIds: [emails[0]?.emailId, emails[1]?.emailId] },
      { id: "code:77", label: "ref 77", detail: "the code this work is filed under", emailIds: [] },
    ]);
  });

  test("one conversation, the main sender, quotes and the anchor, in that order", () => {
    const source = mail({ subject: "Pallets", fromAddress: "karin@nordvik.example", isSource: true });
    const emails = [
      mail({ subject: "Re: pallets", fromAddress: "ops@us.example", isOutbound: true }),
      source,
      mail({ subject: "Fwd: RE:  Pallets ", fromAddress: "karin@nordvik.example" }),
      mail({ subject: "Other", fromAddress: "ops@us.example", isOutbound: true }),
    ];
    const suggestion = buildSuggestion({
      payload: {},
      evidence: [
        { kind: "email", id: source.emailId, label: "Pallets", excerpt: "six pallets" },
        { kind: "file", id: crypto.randomUUID(), label: "packing.pdf", excerpt: null },
        { kind: "file", id: crypto.randomUUID(), label: "list.pdf", excerpt: "the list" },
      ],
    });
    const reasons = buildWhyReasons(suggestion, emails);
    expect(reasons.map((reason) => [reason.id, reason.detail, reason.emailIds.length])).toEqual([
      ["thread", '"Pallets" — 3 messages back and forth', 3],
      ["who:karin@nordvik.example", "wrote 2 of these messages", 2],
      ["quote:0", "six pallets", 1],
      ["quote:2", "the list", 0],
      ["anchor", "Pallets", 1],
    ]);
  });

  test("a single message gives no conversation and a lone sender no sender reason", () => {
    const reasons = buildWhyReasons(buildSuggestion({ payload: {}, evidence: [] }), [mail({ fromAddress: "a@b.example" })]);
    expect(reasons.map((reason) => reason.id)).toEqual(["anchor"]);
    expect(buildWhyReasons(buildSuggestion({ payload: {}, evidence: [] }), [])).toEqual([]);
  });

  test.each([
    ["x".repeat(75), `${"x".repeat(69)}…`],
    ["x".repeat(70), "x".repeat(70)],
    ["  ", "(no subject)"],
    [null, "(no subject)"],
  ])("short subject of %j", (subject, short) => {
    expect(shortSubject(subject)).toBe(short);
  });

  test.each<[SuggestionKind, Payload, number | null, string]>([
    ["REFERENCE", { title: "Fjord", emailIds: ["a", "b", "c", "d", "e"] }, 3, 'A reference called "Fjord" is created and 3 messages are filed under it.'],
    ["REFERENCE", { emailIds: ["a"] }, 1, 'A reference called "Untitled work" is created and 1 message are filed under it.'],
    ["REFERENCE", {}, null, 'A reference called "Untitled work" is created.'],
    ["CHECKLIST", { items: [{}, {}] }, null, "2 tasks are added to this work — the standard set for this kind of job. They are ordinary tasks afterwards: editable, cancellable, yours."],
    ["TODO", {}, null, 'A task is created: "Follow up". Nobody is emailed.'],
    ["CONTACT", {}, null, "The proposal is applied."],
  ])("accepting a %s", (kind, payload, staying, text) => {
    expect(acceptOutcomeText({ kind, payload }, staying)).toBe(text);
  });
});

describe("messagePlainText", () => {
  const body = (fields: { bodyText?: string | null; bodyHtml?: string | null; snippet?: string }) => ({
    bodyText: null, bodyHtml: null, snippet: "", ...fields,
  });
  test.each([
    ["no detail", null, ""],
    ["trimmed text", body({ bodyText: "  Hello\n", bodyHtml: "<p>x</p>" }), "Hello"],
    ["white space only", body({ bodyText: "   " }), ""],
    ["html with a style block and two paragraphs", body({ bodyHtml: "<STYLE>\np{color:red}\n</style><p>One</p><p>Two</p>" }), "One\n\nTwo"],
    ["html with script, breaks and entities", body({ bodyHtml: "<script>x()</script>A<br/>B<br>&lt;C&gt;&nbsp;&amp;" }), "A\nB\n<C> &"],
    ["many breaks", body({ bodyHtml: "A<br><br><br><br>B" }), "A\n\nB"],
    ["the snippet last", body({ snippet: "Kept on the server" }), "Kept on the server"],
  ])("%s", (_name, detail, text) => {
    expect(messagePlainText(detail)).toBe(text);
  });

  test.each([
    ["the text body, trimmed", { bodyText: "  Hello\n", bodyHtml: "<p>no</p>", snippet: "s" }, "Hello"],
    [
      "HTML without style or script, with breaks and decoded entities",
      { bodyText: " ", bodyHtml: "<style>p{}</style><p>One&nbsp;&amp;&lt;two&gt;</p><script>x()</script><p>A<br/>B</p><p></p><p></p><div>&amp;lt;</div>", snippet: "s" },
      "One &<two>\n\nA\nB\n\n&lt;",
    ],
    ["the snippet", { bodyText: null, bodyHtml: null, snippet: "From the list" }, "From the list"],
  ])("plain text: %s", (_what, message, text) => {
    expect(messagePlainText(message)).toBe(text);
  });
});

test.each(["constructor", "toString", "__proto__"])("a kind named %s by the server reads as a plain suggestion", (kind) => {
  expect(kindLook(kind as SuggestionKind)).toEqual({ icon: "sparkle", label: "Suggestion" });
});
