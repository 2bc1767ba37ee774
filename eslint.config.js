import js from "@eslint/js";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";
import { featureBoundaries } from "./lint/featureBoundaries.js";

// Layers import only from below: core <- styles <- shell <- features <- app (start-up and the frame).
const layerRule = (forbidden) => ({
  "no-restricted-imports": [
    "error",
    { patterns: forbidden.map((folder) => ({ group: [`**/${folder}/*`, `**/${folder}`], message: `this layer may not import from ${folder}/` })) },
  ],
});

export default tseslint.config(
  { ignores: ["**/node_modules/**", "**/dist/**", "build/**", "**/artifacts/**", "bench/out/**", "host/tests/fixtures/**"] },
  js.configs.recommended,
  ...tseslint.configs.strict,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    rules: {
      "@typescript-eslint/consistent-type-imports": "error",
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
    },
  },
  {
    // The host's start-up script: a page script whose two placeholders the host fills in.
    files: ["host/shell/ipc_bridge.js"],
    languageOptions: {
      sourceType: "script",
      globals: { ...globals.browser, __ZARIM_INVOCATION_KEY__: "readonly", __ZARIM_WINDOW_LABEL__: "readonly" },
    },
  },
  {
    files: ["frontend/**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks },
    rules: reactHooks.configs.recommended.rules,
  },
  {
    // core/desktop is the one door to the host bridge.
    files: ["frontend/**/*.{ts,tsx}"],
    ignores: ["frontend/core/desktop/**"],
    rules: { "no-restricted-properties": ["error", { object: "window", property: "__ZARIM_IPC__", message: "reach the host through core/desktop" }] },
  },
  { files: ["frontend/core/**/*.{ts,tsx}"], rules: layerRule(["styles", "shell", "mail", "work", "business", "documents", "settings", "app"]) },
  { files: ["frontend/styles/**/*.{ts,tsx}"], rules: layerRule(["shell", "mail", "work", "business", "documents", "settings", "app"]) },
  { files: ["frontend/shell/**/*.{ts,tsx}"], rules: layerRule(["mail", "work", "business", "documents", "settings", "app"]) },
  {
    files: ["frontend/**/*.{ts,tsx}"],
    plugins: { zarim: { rules: { "feature-boundaries": featureBoundaries } } },
    rules: { "zarim/feature-boundaries": "error" },
  },
  {
    // Views read and write through the read and write hooks and the stores, never the client itself.
    files: ["frontend/**/*.tsx"],
    ignores: ["frontend/**/*.test.tsx", "frontend/**/testing/**"],
    rules: {
      "@typescript-eslint/no-restricted-imports": [
        "error",
        {
          patterns: [
            {
              group: ["**/core/api", "**/core/api/*", "**/core/api/**"],
              allowTypeImports: true,
              message: "a view reads with useRead and writes with useWrite or a store action",
            },
          ],
        },
      ],
    },
  },
);
