import type { ComposePrefill } from "../../core/stores/index.js";
import { openLink } from "../../shell/openExternalUrl.js";

function decoded(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

/** A compose prefill from a mailto address: its recipients, and its subject and body when given. */
export function mailtoPrefill(address: string): ComposePrefill {
  const rest = address.slice(7);
  const question = rest.indexOf("?");
  const recipients = question < 0 ? rest : rest.slice(0, question);
  const query = new URLSearchParams(question < 0 ? "" : rest.slice(question + 1));
  const prefill: ComposePrefill = {
    to: decoded(recipients)
      .split(",")
      .map((piece) => piece.trim())
      .filter(Boolean),
  };
  const subject = query.get("subject");
  const body = query.get("body");
  if (subject) prefill.subject = subject;
  if (body) prefill.bodyText = body;
  return prefill;
}

const XLINK_NS = "http://www.w3.org/1999/xlink";

// The nearest link element around the target: an HTML or SVG `a`, or an image map's `area`.
// The body may live in a frame of its own, whose elements are not this window's `Element`.
function linkAround(target: EventTarget | null): Element | null {
  const element = target as Partial<Element> | null;
  return typeof element?.closest === "function" ? element.closest("a, area") : null;
}

// SVG links may still carry their address in the older XLink attribute.
const addressOf = (link: Element | null): string | undefined =>
  (link?.getAttribute("href") ?? link?.getAttributeNS(XLINK_NS, "href"))?.trim();

/**
 * The click handler of message bodies: no link navigates inside the application; mail
 * addresses open compose and web addresses open in the system's browser.
 */
export function bodyLinkHandler(openCompose: (prefill: ComposePrefill) => void) {
  return (event: Pick<MouseEvent, "target" | "preventDefault">): void => {
    const href = addressOf(linkAround(event.target));
    if (!href) return;
    event.preventDefault();
    if (/^mailto:/i.test(href)) openCompose(mailtoPrefill(href));
    else if (/^https?:\/\//i.test(href)) void openLink(href);
  };
}
