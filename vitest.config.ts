import { defineConfig } from "vitest/config";

// The calendar-date readings run again under a zone west and east of UTC.
const zoned = (name: string, timeZone: string) => ({
  root: "frontend",
  test: { name: `frontend-tz-${name}`, environment: "node", include: ["core/contract/dates.test.ts"], env: { TZ: timeZone } },
});

export default defineConfig({
  test: {
    projects: [
      "frontend/vitest.config.ts",
      zoned("west", "America/Los_Angeles"),
      zoned("east", "Pacific/Kiritimati"),
      "standin/vitest.config.ts",
      "e2e/vitest.config.ts",
    ],
  },
});
