import type { Plugin } from "vite";

// The page's text waits on its typeface, which the style sheet names only once it has been
// parsed; a preload in the page's head fetches it beside the scripts instead. The build's
// typeface files are the ones the product carries (one, the Latin subset).
export function fontPreload(): Plugin {
  return {
    name: "font-preload",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(_html, context) {
        const fonts = Object.values(context.bundle ?? {}).filter((file) => file.type === "asset" && file.fileName.endsWith(".woff2"));
        return fonts.map((font) => ({
          tag: "link",
          attrs: { rel: "preload", as: "font", type: "font/woff2", crossorigin: "", href: `/${font.fileName}` },
          injectTo: "head" as const,
        }));
      },
    },
  };
}
