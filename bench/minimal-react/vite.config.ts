import { defineConfig } from "vite";

// Built like the front-end (JSX with React's automatic runtime), into bench/out/minimal-react.
export default defineConfig({
  root: import.meta.dirname,
  base: "/",
  oxc: { jsx: { runtime: "automatic" } },
  build: { outDir: "../out/minimal-react", emptyOutDir: true, assetsDir: "assets" },
});
