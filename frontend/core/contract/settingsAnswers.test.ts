import { describe, expect, it } from "vitest";
import { buildAiPolicy, buildNotificationPreferences, buildRule } from "./fixtures";
import { AiPolicy, NotificationPreferences, OpenSupportSessionRequest, SaveRuleRequest } from "./settingsAnswers";

describe("AiPolicy thresholds", () => {
  it.each([
    [0.85, true],
    ["0.900", true],
    ["1.000", true],
    ["0", true],
    [1.2, false],
    ["1.500", false],
    ["high", false],
  ])("%j: %s", (threshold, ok) => {
    expect(AiPolicy.safeParse(buildAiPolicy({ todoProposeThreshold: threshold })).success).toBe(ok);
  });
});

describe("rules", () => {
  const { name, mailboxId, conditions, mode, useAiMatching, enabled } = buildRule();
  const rule = { name, mailboxId, conditions, mode, useAiMatching, enabled };

  it.each([
    ["no action", [], false],
    ["a tag", [{ type: "tag", labels: ["Urgent"] }], true],
    ["a checklist", [{ type: "checklist", name: "Arrival", items: [{ title: "Vouchers", doneWhen: null, dueInDays: 2 }] }], true],
    ["a to-do without a title", [{ type: "todo" }], false],
    ["an unknown action", [{ type: "forward", to: "x@y.example" }], false],
  ])("saves a rule with %s: %s", (_name, actions, ok) => {
    expect(SaveRuleRequest.safeParse({ ...rule, actions }).success).toBe(ok);
  });

  it.each([
    ["no keyword", [], false],
    ["a blank keyword", [" "], false],
    ["a keyword", ["customs"], true],
  ])("saves a rule with %s: %s", (_name, keywords, ok) => {
    const actions = [{ type: "tag", labels: ["Urgent"] }];
    expect(SaveRuleRequest.safeParse({ ...rule, conditions: { ...conditions, keywords }, actions }).success).toBe(ok);
  });
});

describe("notification preferences", () => {
  it.each([
    ["07:30", true],
    ["22:00:00", true],
    ["24:00", false],
    ["7:30", false],
  ])("takes the quiet time %s: %s", (time, ok) => {
    expect(NotificationPreferences.safeParse(buildNotificationPreferences({ quietFrom: time })).success).toBe(ok);
  });
});

describe("OpenSupportSessionRequest", () => {
  const session = { username: "dana", password: "typed-in", reason: "Mailbox stopped syncing" };

  it("opens for 60 minutes unless chosen, and only for 30, 60 or 120", () => {
    expect(OpenSupportSessionRequest.parse(session).minutes).toBe(60);
    expect(OpenSupportSessionRequest.safeParse({ ...session, minutes: 45 }).success).toBe(false);
  });

  it("asks for a reason of at least 10 characters", () => {
    expect(OpenSupportSessionRequest.safeParse({ ...session, reason: "broken" }).success).toBe(false);
  });
});
