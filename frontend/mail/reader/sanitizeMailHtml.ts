import DOMPurify from "dompurify";

// Beyond scripts, event handlers and script addresses, which the purifier always removes:
// frames, objects and forms. The text inside a removed form control stays.
const FORBID_TAGS = [
  "script",
  "iframe",
  "frame",
  "frameset",
  "object",
  "embed",
  "applet",
  "form",
  "input",
  "button",
  "select",
  "option",
  "optgroup",
  "textarea",
  "datalist",
  "base",
  "link",
  "meta",
];
const FORBID_ATTR = ["action", "formaction"];

/** Mail HTML without its active content; quoted parts, classes and blocked-image marks stay. */
export function sanitizeMailHtml(html: string): string {
  return DOMPurify.sanitize(html, { FORBID_TAGS, FORBID_ATTR });
}
