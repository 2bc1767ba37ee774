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
  ['<div style="position:fixed; inset:0; z-index:9999; background:white">Log in</div>', '<div style="inset: 0px; background: white;">Log in</div>'],
  ['<span style="position: absolute; top: 0">x</span><b style="z-index: 3">y</b>', '<span style="top: 0px;">x</span><b>y</b>'],
  ['<p style="position: relative; color: red">Mira</p>', '<p style="position: relative; color: red">Mira</p>'],
])("%j is drawn as %j", (html, safe) => expect(sanitizeSignatureHtml(html)).toBe(safe));
