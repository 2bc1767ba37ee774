import { describe, expect, it } from "vitest";
import { AskRequest, DecideSuggestionRequest } from "./assistant";
import { buildReference } from "./fixtures";
import { CreateReferenceRequest, Reference, SplitReferenceRequest, UnlinkEmailRequest } from "./workRecords";

const id = "00000000-0000-4000-8000-0000000000aa";

describe("reference requests", () => {
  it("labels an external code sent without a label as ref", () => {
    const read = CreateReferenceRequest.parse({ title: "Group 4711", externalIds: [{ value: "4711" }] });
    expect(read.externalIds).toEqual([{ label: "ref", value: "4711" }]);
    expect(read).toMatchObject({ primaryMailboxId: null, emailIds: [] });
  });

  it.each([
    ["eleven external codes", { externalIds: Array(11).fill({ value: "1" }) }, false],
    ["a label of 41 characters", { externalIds: [{ label: "x".repeat(41), value: "1" }] }, false],
    ["a response window of 91 days", { responseDays: 91 }, false],
    ["a due date of shape only", { dueOn: "2025-02-30" }, true],
    ["a due date of another shape", { dueOn: "30.02.2025" }, false],
  ])("takes %s: %s", (_name, change, ok) => {
    expect(CreateReferenceRequest.safeParse({ title: "Group 4711", ...change }).success).toBe(ok);
  });

  it("refuses a split that moves no message", () => {
    expect(SplitReferenceRequest.safeParse({ newTitle: "Part two" }).success).toBe(false);
    expect(SplitReferenceRequest.safeParse({ newTitle: "Part two", emailIds: [] }).success).toBe(false);
    expect(SplitReferenceRequest.parse({ newTitle: "Part two", emailIds: [id] })).toMatchObject({ todoIds: [], fileIds: [] });
  });

  it("unlinks without a reason as null", () => {
    expect(UnlinkEmailRequest.parse({ emailId: id })).toEqual({ emailId: id, reason: null });
  });

  it("reads a reference without any optional field as complete", () => {
    const record = buildReference();
    expect(Object.keys(Reference.parse(record))).toEqual(Object.keys(record));
  });
});

describe("assistant requests", () => {
  it("asks the whole workspace when no scope is given", () => {
    expect(AskRequest.parse({ question: "Did the hotel confirm?" })).toEqual({
      question: "Did the hotel confirm?",
      scope: "WORKSPACE",
      referenceId: null,
      contactId: null,
      conversationId: null,
      approvedCredits: null,
    });
  });

  it("refuses an empty question and one of 2,001 characters", () => {
    expect(AskRequest.safeParse({ question: "" }).success).toBe(false);
    expect(AskRequest.safeParse({ question: "?".repeat(2001) }).success).toBe(false);
  });

  it("sends what a decision leaves out as null and refuses a negative latency", () => {
    expect(DecideSuggestionRequest.parse({ decision: "ACCEPT" })).toEqual({
      decision: "ACCEPT",
      reason: null,
      latencyMs: null,
      edits: null,
      snoozeUntil: null,
    });
    expect(DecideSuggestionRequest.safeParse({ decision: "ACCEPT", latencyMs: -1 }).success).toBe(false);
  });
});
