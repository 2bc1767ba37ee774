import { defineProject } from "vitest/config";

export default defineProject({
  test: {
    name: "standin",
    environment: "node",
    include: ["**/*.test.ts"],
    exclude: ["node_modules/**"],
  },
});
