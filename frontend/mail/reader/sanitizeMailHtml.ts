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

/**
 * Removes the active content below `holder`, in place; the holder's own tag must be one the
 * purifier keeps. Quoted parts, classes and blocked-image marks stay.
 */
export function purifyInPlace(holder: Element): void {
  DOMPurify.sanitize(holder, { FORBID_TAGS, FORBID_ATTR, IN_PLACE: true });
}
