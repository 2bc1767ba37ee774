import { parseFragment, serialize, type DefaultTreeAdapterTypes } from "parse5";

// While a sender's remote content is blocked, a message's remote images are served as
// placeholders: every attribute that loads a picture by itself (sources, source sets,
// backgrounds, posters, SVG images, url() in inline styles) loses its remote address, and an
// image keeps a placeholder mark. The body is parsed as a browser parses it, so quoting, spacing,
// case and entities make no difference. Only data: and cid: addresses stay. Style sheets are left
// to the reader, whose frame loads nothing remote while the sender is blocked.

type Node = DefaultTreeAdapterTypes.ChildNode | DefaultTreeAdapterTypes.DocumentFragment;
type Element = DefaultTreeAdapterTypes.Element;

export interface BlockedHtml {
  html: string;
  /** How many remote loads were taken out. */
  blocked: number;
}

/** Attributes whose value the browser fetches without a click. */
const loadingAttributes = new Set(["src", "srcset", "background", "poster", "lowsrc", "dynsrc", "data", "longdesc", "icon", "manifest", "imagesrcset"]);
/** SVG elements whose href is a picture rather than a link. */
const loadingHref = new Set(["image", "feimage", "use"]);

const isLocal = (address: string) => /^\s*(data|cid):/i.test(address);

export function blockRemoteContent(html: string): BlockedHtml {
  const fragment = parseFragment(html);
  let blocked = 0;
  const visit = (node: Node) => {
    if ("tagName" in node) blocked += blockElement(node);
    if ("content" in node) visit(node.content);
    if ("childNodes" in node) node.childNodes.forEach(visit);
  };
  visit(fragment);
  blocked += dropBases(fragment);
  return { html: serialize(fragment), blocked };
}

/** Takes the element's remote loads out and answers how many there were. */
function blockElement(element: Element): number {
  const tag = element.tagName.toLowerCase();
  let blocked = 0;
  element.attrs = element.attrs.filter((attr) => {
    const name = attr.name.toLowerCase();
    const loads = loadingAttributes.has(name) || (name === "href" && loadingHref.has(tag));
    if (!loads) return true;
    const addresses = name.endsWith("srcset") ? attr.value.split(",").map((candidate) => candidate.trim().split(/\s+/)[0] ?? "") : [attr.value];
    if (addresses.every(isLocal)) return true;
    blocked += 1;
    return false;
  });
  const style = element.attrs.find((attr) => attr.name === "style");
  if (style) {
    const safe = localCss(style.value);
    blocked += safe.blocked;
    style.value = safe.css;
  }
  if (tag === "img" && blocked > 0) element.attrs.push({ name: "data-pelu-blocked", value: "" });
  return blocked;
}

/** A base would turn the images' remaining relative addresses into remote ones. */
const isBase = (node: DefaultTreeAdapterTypes.ChildNode) => "tagName" in node && node.tagName.toLowerCase() === "base";

/** Drops the bases and answers how many there were. */
function dropBases(node: Node): number {
  if (!("childNodes" in node)) return 0;
  const before = node.childNodes.length;
  node.childNodes = node.childNodes.filter((child) => !isBase(child));
  let dropped = before - node.childNodes.length;
  for (const child of node.childNodes) dropped += dropBases(child);
  return dropped + ("content" in node ? dropBases(node.content) : 0);
}

/** A function of CSS that fetches what it names, with its address quoted either way or bare. */
const imageFunction = /\b(url|image|image-set|-webkit-image-set|cross-fade|src)\(\s*(?:"([^"]*)"|'([^']*)'|([^)]*?))\s*\)/gi;
const imageFunctionStart = /\b(url|image|image-set|-webkit-image-set|cross-fade|src)\(\s*/gi;

/**
 * An inline style without remote addresses. Escapes and comments are resolved first, so that no
 * spelling of url( or @import survives; what is left is written back with "<" escaped again.
 */
export function localCss(css: string): { css: string; blocked: number } {
  const plain = css
    .replace(/\/\*[\s\S]*?(\*\/|$)/g, "")
    .replace(/\\([0-9a-f]{1,6})\s?/gi, (_escape, hex: string) => String.fromCodePoint(Math.min(Number.parseInt(hex, 16), 0x10ffff) || 0xfffd))
    .replace(/\\(.)/g, "$1");
  let blocked = 0;
  const block = () => {
    blocked += 1;
    return "";
  };
  const local = plain
    .replace(/@import\b[^;]*;?/gi, block)
    .replace(imageFunction, (whole, _name, doubled?: string, single?: string, bare?: string) => {
      if (isLocal(doubled ?? single ?? bare ?? "")) return whole;
      blocked += 1;
      return "none";
    });
  // Whatever could not be read as one of those (an unclosed url(, say) leaves no style at all.
  const leftover = [...local.matchAll(imageFunctionStart)].some((match) => !isLocal(local.slice((match.index ?? 0) + match[0].length).replace(/^["'\s]+/, "")));
  if (leftover) return { css: "", blocked: blocked + 1 };
  return { css: local.replace(/</g, "\\3c "), blocked };
}
