import { purifyInPlace } from "./sanitizeMailHtml.js";

// Mail HTML becomes the frame's body in steps small enough to run between other work: the
// parse, the nesting cap, the purifier and the serialisation each go a piece at a time, and
// one driver runs the steps at once while another spreads them over slices of a few ms.

/** Elements nested deeper than this below the body show only their text. */
export const NESTING_LIMIT = 48;
/** Bodies up to this many UTF-16 units are prepared at once; longer ones in slices. */
export const PREPARE_AT_ONCE = 100_000;

const PARSE_PIECE = 8_192;
const PURIFY_NODES = 500;
const CAP_NODES = 4_000;
const SERIALISE_NODES = 1_000;
const SLICE_MS = 8;
const HTML_NS = "http://www.w3.org/1999/xhtml";

type Steps<T> = Generator<void, T, void>;

let piecewise: boolean | undefined;

// Whether this engine parses a document written in pieces as it parses it whole; where it
// does not, the body is parsed in one go.
function parsesInPieces(): boolean {
  if (piecewise === undefined) {
    try {
      const probe = document.implementation.createHTMLDocument("");
      probe.open();
      probe.write("<p>a");
      probe.write("b</p>");
      probe.close();
      piecewise = probe.body.textContent === "ab";
    } catch {
      piecewise = false;
    }
  }
  return piecewise;
}

const isHighSurrogate = (unit: number) => unit >= 0xd800 && unit <= 0xdbff;

// A document without a window: nothing in it loads or runs.
function* parsed(html: string): Steps<HTMLElement> {
  if (!parsesInPieces()) return new DOMParser().parseFromString(html, "text/html").body;
  const inert = document.implementation.createHTMLDocument("");
  inert.open();
  for (let start = 0; start < html.length; ) {
    let end = Math.min(html.length, start + PARSE_PIECE);
    if (end < html.length && isHighSurrogate(html.charCodeAt(end - 1))) end += 1;
    inert.write(html.slice(start, end));
    start = end;
    yield;
  }
  inert.close();
  return inert.body;
}

function* nestingCapped(body: HTMLElement): Steps<void> {
  const open: [Element, number][] = [[body, 0]];
  let visited = 0;
  for (let next = open.pop(); next; next = open.pop()) {
    const [element, depth] = next;
    if (depth === NESTING_LIMIT) {
      if (element.firstElementChild) element.replaceChildren(element.textContent);
      continue;
    }
    for (const child of element.children) open.push([child, depth + 1]);
    if (++visited % CAP_NODES === 0) yield;
  }
}

/** The nodes of the subtree, counted up to one past the limit. */
function nodesUpTo(node: Node, limit: number): number {
  const walker = (node.ownerDocument ?? document).createTreeWalker(node);
  let count = 1;
  while (count <= limit && walker.nextNode()) count++;
  return count;
}

// What the purifier does to an element too big for one pass, tried on a childless copy that
// holds a letter: it keeps the element (its attributes purified), unwraps it keeping the
// content, or drops it with its content. Anything else is left to one pass over the whole.
type Verdict = "keep" | "unwrap" | "drop" | "whole";

function verdictOn(element: Element): Verdict {
  if (element.namespaceURI !== HTML_NS || !element.firstElementChild) return "whole";
  const holder = element.ownerDocument.createElement("div");
  const copy = element.cloneNode(false) as Element;
  copy.append("x");
  holder.append(copy);
  purifyInPlace(holder);
  const kept = holder.firstChild;
  if (holder.childNodes.length === 0) return "drop";
  if (holder.childNodes.length !== 1 || !kept) return "whole";
  if (kept.nodeType === Node.TEXT_NODE && kept.textContent === "x") return "unwrap";
  if (!(kept instanceof Element) || kept.localName !== element.localName || kept.textContent !== "x") return "whole";
  for (const name of element.getAttributeNames()) element.removeAttribute(name);
  for (const attribute of kept.attributes) element.setAttributeNS(attribute.namespaceURI, attribute.name, attribute.value);
  return "keep";
}

// A run of siblings is purified in a bare element of its parent's kind, then put back in place.
function purifyRun(parent: Element, run: ChildNode[], holderTag: string): void {
  const first = run[0];
  if (!first) return;
  const owner = parent.ownerDocument;
  const holder = owner.createElement(holderTag);
  const mark = owner.createComment("");
  parent.insertBefore(mark, first);
  holder.append(...run);
  purifyInPlace(holder);
  mark.replaceWith(...holder.childNodes);
}

interface Opened {
  element: Element;
  /** The element the purifier keeps, or "div" for one it unwraps once its content is purified. */
  holderTag: string;
}

function* purified(body: HTMLElement): Steps<void> {
  const open: Opened[] = [{ element: body, holderTag: "div" }];
  const unwrapped: Element[] = [];
  for (let next = open.pop(); next; next = open.pop()) {
    const { element: parent, holderTag } = next;
    let run: ChildNode[] = [];
    let nodes = 0;
    for (const child of [...parent.childNodes]) {
      const size = nodesUpTo(child, PURIFY_NODES);
      const big = size > PURIFY_NODES && child instanceof Element ? child : null;
      const verdict = big ? verdictOn(big) : "whole";
      if (big && verdict === "drop") {
        big.remove();
        continue;
      }
      if (big && verdict !== "whole") {
        purifyRun(parent, run, holderTag);
        run = [];
        nodes = 0;
        open.push({ element: big, holderTag: verdict === "keep" ? big.localName : "div" });
        if (verdict === "unwrap") unwrapped.push(big);
        continue;
      }
      run.push(child);
      nodes += size;
      if (nodes < PURIFY_NODES) continue;
      purifyRun(parent, run, holderTag);
      run = [];
      nodes = 0;
      yield;
    }
    purifyRun(parent, run, holderTag);
    yield;
  }
  // Innermost first, so that each one's content is in place when its parent goes.
  for (const element of unwrapped.reverse()) element.replaceWith(...element.childNodes);
}

/** The start and end tags of a container, or null where its markup is not that plain. */
function tagsAround(element: Element): { start: string; end: string } | null {
  const bare = element.cloneNode(false) as Element;
  const markup = bare.outerHTML;
  const end = `</${bare.localName}>`;
  if (element.namespaceURI !== HTML_NS || !markup.endsWith(end)) return null;
  return { start: markup.slice(0, -end.length), end };
}

// Runs of siblings are serialised in a holder; a big container around its serialised children.
function* serialised(parent: Element, holder: HTMLElement): Steps<string> {
  let html = "";
  let run: ChildNode[] = [];
  let nodes = 0;
  const flush = () => {
    holder.replaceChildren(...run);
    html += holder.innerHTML;
    run = [];
    nodes = 0;
  };
  for (const child of [...parent.childNodes]) {
    const size = nodesUpTo(child, SERIALISE_NODES);
    const big = size > SERIALISE_NODES && child instanceof Element ? child : null;
    const tags = big ? tagsAround(big) : null;
    if (big && tags) {
      flush();
      html += tags.start + (yield* serialised(big, holder)) + tags.end;
      continue;
    }
    run.push(child);
    nodes += size;
    if (nodes < SERIALISE_NODES) continue;
    flush();
    yield;
  }
  flush();
  return html;
}

function* preparation(html: string): Steps<string> {
  const body = yield* parsed(html);
  yield* nestingCapped(body);
  yield* purified(body);
  return yield* serialised(body, body.ownerDocument.createElement("div"));
}

/** The frame's body for mail HTML: without its active content, nesting capped; in one go. */
export function prepareMailHtml(html: string): string {
  const steps = preparation(html);
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}

const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** The same as `prepareMailHtml`, in slices that leave the page free in between. */
export async function prepareMailHtmlInSlices(html: string, signal: AbortSignal): Promise<string> {
  const steps = preparation(html);
  for (;;) {
    const until = performance.now() + SLICE_MS;
    do {
      const step = steps.next();
      if (step.done) return step.value;
    } while (performance.now() < until);
    await nextTask();
    signal.throwIfAborted();
  }
}
