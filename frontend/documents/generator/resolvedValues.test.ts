import { describe, expect, test } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { britishToday, knownValues, startingValues } from "./generatorForm.js";

const rig = screenRig({ each: "api" });

describe("the values the stand-in resolves for a template", () => {
  test("today's date comes as the client prints it, so it never replaces the client's day/month/year with another form", async () => {
    const template = (await apiClient.templates()).find((t) => t.fields.some((field) => field.source === "date"));
    const key = template?.fields.find((field) => field.source === "date")?.key ?? "";
    const { values } = await apiClient.resolveTemplate(template?.id ?? "", {});
    const now = new Date(rig.harness.standin.state.nowIso());
    expect(values[key]).toBe(britishToday(now));
    expect(startingValues(template?.fields ?? [], knownValues(null, now), values).values[key]).toBe(britishToday(now));
  });
});
