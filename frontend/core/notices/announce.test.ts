import { afterEach, expect, test, vi } from "vitest";
import { ANNOUNCE_DELAY_MS, announce } from "./announce.js";

afterEach(() => vi.useRealTimers());

test("one polite status region says each text a moment after it is emptied, the same text again too", () => {
  vi.useFakeTimers();
  const regions = () => document.querySelectorAll('[role="status"][aria-live="polite"].live-announcer');
  announce("To-do added");
  const [region] = regions();
  expect(region?.textContent).toBe("");
  vi.advanceTimersByTime(ANNOUNCE_DELAY_MS);
  expect(region?.textContent).toBe("To-do added");

  announce("To-do added");
  expect(region?.textContent).toBe("");
  announce("Archived");
  vi.advanceTimersByTime(ANNOUNCE_DELAY_MS);
  expect([regions().length, region?.textContent]).toEqual([1, "Archived"]);
});
