import path from "node:path";

// Feature folders are siblings: one reaches another only through that folder's index.ts, and none
// reaches the application frame above them.

const features = new Set(["mail", "work", "business", "documents", "settings"]);
const frontend = path.resolve(import.meta.dirname, "..", "frontend");

/** The top folder under frontend/ of a path, and the rest of the path inside it. */
function place(file) {
  const relative = path.relative(frontend, file);
  if (relative.startsWith("..") || path.isAbsolute(relative)) return null;
  const [folder = "", ...rest] = relative.split(path.sep);
  return { folder, inner: rest.join("/") };
}

const isIndex = (inner) => /^index\.(?:js|ts|tsx)$/.test(inner);

export const featureBoundaries = {
  meta: {
    type: "problem",
    messages: {
      internals: "a feature reaches {{target}}/ only through {{target}}/index.ts",
      frame: "a feature may not import from app/",
    },
    schema: [],
  },
  create(context) {
    const from = place(context.filename);
    if (!from || !features.has(from.folder)) return {};
    const check = (node) => {
      const source = node.source;
      if (source?.type !== "Literal" || typeof source.value !== "string" || !source.value.startsWith(".")) return;
      const to = place(path.resolve(path.dirname(context.filename), source.value));
      if (!to || to.folder === from.folder) return;
      if (to.folder === "app") context.report({ node: source, messageId: "frame" });
      else if (features.has(to.folder) && !isIndex(to.inner)) context.report({ node: source, messageId: "internals", data: { target: to.folder } });
    };
    return { ImportDeclaration: check, ExportNamedDeclaration: check, ExportAllDeclaration: check, ImportExpression: check };
  },
};
