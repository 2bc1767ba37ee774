// @vitest-environment jsdom
import { expect, test } from "vitest";
import { sanitizeSignatureHtml } from "./signature.js";

// Under a full DOM, as in the web view: the sanitiser's own parsing needs one.
test.each([
  ["<p>Mira<br>Operations</p>", "<p>Mira<br>Operations</p>"],
  ['<p onclick="steal()">Mira<script>steal()</script></p>', "<p>Mira</p>"],
  ["<style>body{display:none}</style><b>Ops</b>", "<b>Ops</b>"],
  ['<a href="javascript:steal()">site</a><img src="logo.png" onerror="steal()">', '<a>site</a><img src="logo.png">'],
  ['<form action="https://x.example"><input name="p"></form>', '<input name="p">'],
  ['<iframe src="https://x.example"></iframe>Call us', "Call us"],
])("%j is drawn as %j", (html, safe) => expect(sanitizeSignatureHtml(html)).toBe(safe));
