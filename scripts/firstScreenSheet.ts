import postcss, { type ChildNode, type Container } from "postcss";
import type { Plugin } from "vite";
import type { Rolldown } from "vite";

type OutputBundle = Rolldown.OutputBundle;
type OutputChunk = Rolldown.OutputChunk;

// The page's first screens (the sign-in screens, the boot screen, the title bar) come with the
// first chunk, before the product sheet (styles/index.ts), which arrives with the screens that load
// on first use. The page links a sheet of its own for them: the product sheet's rules that can
// apply to an element the first chunk draws, in the product sheet's order. Each of those rules is
// in the product sheet too, later in the cascade, so once that sheet is in the page every element
// is styled as by the product sheet alone.

const PRODUCT_SHEET = "/styles/index.ts";

/** What the first chunk's code names: its words, and the stems of class names it builds ("tone-" + x). */
export interface FirstChunkWords {
  words: Set<string>;
  stems: string[];
}

export function wordsOf(code: string): FirstChunkWords {
  const words = new Set(code.match(/[A-Za-z_][\w-]*/g) ?? []);
  return { words, stems: [...words].filter((word) => word.endsWith("-")) };
}

// Text inside brackets, parentheses and quotes is skipped: combinators and classes there are not
// the subject's own.
function subjectOf(selector: string): string {
  let depth = 0;
  let quote = "";
  let start = 0;
  for (let i = 0; i < selector.length; i++) {
    const c = selector[i] ?? "";
    if (quote) {
      if (c === "\\") i++;
      else if (c === quote) quote = "";
    } else if (c === '"' || c === "'") quote = c;
    else if (c === "(" || c === "[") depth++;
    else if (c === ")" || c === "]") depth--;
    else if (depth === 0 && (c === " " || c === ">" || c === "+" || c === "~")) start = i + 1;
  }
  return selector.slice(start);
}

// The classes an element must carry for the selector to match it: those of the last compound,
// outside attribute tests and functional pseudo-classes (which may match without them).
export function requiredClasses(selector: string): string[] {
  let subject = "";
  let depth = 0;
  for (const c of subjectOf(selector.trim())) {
    if (c === "(" || c === "[") depth++;
    else if (c === ")" || c === "]") depth--;
    else if (depth === 0) subject += c;
  }
  return [...subject.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)].map((match) => match[1] ?? "");
}

function canMatch(selector: string, named: FirstChunkWords): boolean {
  return requiredClasses(selector).every(
    (name) => named.words.has(name) || named.stems.some((stem) => name.startsWith(stem)),
  );
}

// Keeps the rules that can apply, the groups that still hold one, and every other at-rule (faces,
// key frames) whole.
function keepApplicable(container: Container, named: FirstChunkWords): void {
  container.each((node: ChildNode) => {
    if (node.type === "comment") node.remove();
    else if (node.type === "rule") {
      if (!node.selectors.some((selector) => canMatch(selector, named))) node.remove();
    } else if (node.type === "atrule" && node.nodes && (node.name === "media" || node.name === "supports")) {
      keepApplicable(node, named);
      if (node.nodes.length === 0) node.remove();
    }
  });
}

/** The rules of `css` that can apply to an element of the first chunk, in their order. */
export function firstScreenRules(css: string, named: FirstChunkWords): string {
  const root = postcss.parse(css);
  keepApplicable(root, named);
  return root.toString();
}

function firstChunk(bundle: OutputBundle): OutputChunk[] {
  const chunks = new Map(
    Object.values(bundle)
      .filter((file): file is OutputChunk => file.type === "chunk")
      .map((chunk) => [chunk.fileName, chunk]),
  );
  const entry = [...chunks.values()].find((chunk) => chunk.isEntry);
  const found = new Map<string, OutputChunk>();
  const visit = (chunk: OutputChunk | undefined) => {
    if (!chunk || found.has(chunk.fileName)) return;
    found.set(chunk.fileName, chunk);
    for (const name of chunk.imports) visit(chunks.get(name));
  };
  visit(entry);
  return [...found.values()];
}

export function firstScreenSheet(): Plugin {
  let productCss: string[] = [];
  return {
    name: "first-screen-sheet",
    enforce: "post",
    // The development server has no chunks: its page loads the product sheet before the entry.
    transformIndexHtml: {
      order: "pre",
      handler(_html, context) {
        if (!context.server) return [];
        return [{ tag: "script", attrs: { type: "module", src: PRODUCT_SHEET }, injectTo: "head" as const }];
      },
    },
    // The product sheet's module holds only style sheets: its chunk is gone from the bundle by the
    // time the bundle is written, so its sheets are noted while the chunks render.
    renderChunk(_code, chunk) {
      if (chunk.moduleIds.some((id) => id.endsWith(PRODUCT_SHEET))) productCss = [...(chunk.viteMetadata?.importedCss ?? [])];
      return null;
    },
    generateBundle(_options, bundle) {
      const page = bundle["index.html"];
      if (productCss.length === 0 || page?.type !== "asset") this.error("the build has no product sheet or no index.html");
      const css = productCss
        .map((name) => bundle[name])
        .map((file) => (file?.type === "asset" ? String(file.source) : ""))
        .join("\n");
      const named = wordsOf(firstChunk(bundle).map((chunk) => chunk.code).join("\n"));
      const reference = this.emitFile({ type: "asset", name: "first-screens.css", source: firstScreenRules(css, named) });
      const link = `<link rel="stylesheet" crossorigin href="/${this.getFileName(reference)}">`;
      page.source = String(page.source).replace("</head>", `  ${link}\n  </head>`);
    },
  };
}
