import { describe, expect, it } from "vitest";
import { RespondToEventRequest, readCalendarSources } from "./calendar";

describe("readCalendarSources", () => {
  it.each([
    [" todo , payment,meetings", ["todo", "payment"]],
    ["event", ["event"]],
    ["", []],
    ["TODO,Payment", []],
    ["absence,,invite", ["absence", "invite"]],
  ])("reads %j as %j", (text, sources) => {
    expect(readCalendarSources(text)).toEqual(sources);
  });
});

describe("RespondToEventRequest", () => {
  it.each([
    ["ACCEPTED", true],
    ["TENTATIVE", true],
    ["NEEDS_ACTION", false],
  ])("answers %s: %s", (response, ok) => {
    expect(RespondToEventRequest.safeParse({ response }).success).toBe(ok);
  });
});
