import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";
import { e2eProjects } from "./e2e/vitest.projects.js";

// The calendar-date readings and the screens' date texts run again under a zone west and east of UTC.
const zoned = (name: string, timeZone: string) => ({
  root: "frontend",
  test: { name: `frontend-tz-${name}`, environment: "node", include: ["core/contract/dates.test.ts", "core/money/paymentLabels.test.ts", "shell/dates.test.ts", "work/team/teamFormat.test.ts", "work/references/detail/detailText.test.ts", "work/calendar/calendarDays.test.ts"], env: { TZ: timeZone } },
});

export default defineConfig({
  test: {
    // One worker per core: the stand-in suites wait on their own server as much as they compute.
    maxWorkers: availableParallelism(),
    projects: [
      "frontend/vitest.config.ts",
      zoned("west", "America/Los_Angeles"),
      zoned("east", "Pacific/Kiritimati"),
      "standin/vitest.config.ts",
      ...e2eProjects,
    ],
  },
});
