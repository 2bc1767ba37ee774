import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../../core/api/index.js";
import { ApiError } from "../../../core/api/errors.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { ReviewQueue } from "./ReviewQueue.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const idle = () => answered(rig, "the answers");
const items = () => [...document.querySelectorAll(".review-item")] as HTMLElement[];

async function shown() {
  render(<ReviewQueue />);
  await until(() => screen.queryByText("Loading…") === null && document.querySelector(".review-list, .empty-state") !== null, "the queue");
  await idle();
}

describe("the queue", () => {
  test("a duplicate reads with its titles, confidence and finder; accepting sends the time it waited and removes it", async () => {
    await shown();
    expect(screen.getByText("1 waiting on you.")).toBeTruthy();
    const [item] = items();
    if (!item) throw new Error("no item");
    expect(item.querySelector(".review-head")?.textContent).toMatch(/^Possible duplicate88% confidentfound by a rule · /);
    expect(item.querySelector(".review-body p")?.textContent).toBe("Nordvik Timber looks like a copy of Nordvik Timber AB — they share similar name.");
    fireEvent.click(within(item).getByRole("button", { name: "Accept" }));
    await until(() => items().length === 0, "the item gone");
    const [[id, body]] = rig.callsOf("managementDecideReview") as [[string, { decision: string; latencyMs: number; note: null }]];
    expect(id).toBe(books().reviewItems[0]?.id ?? id);
    expect(body).toEqual({ decision: "ACCEPT", latencyMs: expect.any(Number), note: null });
    expect(body.latencyMs).toBeGreaterThanOrEqual(0);
    expect(screen.getByText("Nothing to review")).toBeTruthy();
  });

  test("an item of fields-less payload, no confidence, no model and no record", async () => {
    books().reviewItems = [
      { id: "0b7c7f3e-1d2a-4c3b-9e4f-5a6b7c8d9e0f", kind: "DATA_QUALITY", confidence: null, model: null, payload: { note: "x".repeat(400) }, recordId: null, createdAt: new Date().toISOString() },
      { id: "1b7c7f3e-1d2a-4c3b-9e4f-5a6b7c8d9e0f", kind: "RECORD_FIELD", confidence: 0.876, model: "gpt", payload: { fields: { vat: "SE1", ok: true } }, recordId: null, createdAt: new Date().toISOString() },
    ];
    await shown();
    const [quality, field] = items();
    expect(quality?.querySelector(".review-head")?.textContent).toMatch(/^Data qualityZarim · today$/);
    expect(quality?.querySelector(".review-body p")?.textContent).toHaveLength(300);
    expect(within(quality as HTMLElement).queryByText("Open the record")).toBeNull();
    expect(field?.querySelector(".review-head")?.textContent).toMatch(/^Field change88% confidentgpt · /);
    expect([...(field?.querySelectorAll(".change-list li") ?? [])].map((li) => li.textContent)).toEqual(["vat SE1", "ok true"]);
  });
});

test("the scan adds the planted duplicate below, and a second scan finds nothing new", async () => {
  await shown();
  fireEvent.click(screen.getByRole("button", { name: "Check for duplicates" }));
  await until(() => screen.queryByText("1 possible duplicate added below.") !== null, "the scan");
  await until(() => items().some((item) => item.textContent?.includes("Skagerrak Haulage looks like a copy of Skagerrak Haulage Ltd") ?? false), "the duplicate listed");
  fireEvent.click(screen.getByRole("button", { name: "Check for duplicates" }));
  await until(() => screen.queryByText("Nothing new. No two companies share a tax ID or a name.") !== null, "the second scan");
});

test("a refused decision keeps the item and says why, in the queue", async () => {
  await shown();
  vi.spyOn(apiClient, "managementDecideReview").mockRejectedValue(new ApiError(409, "CONFLICT", "Somebody decided this already"));
  const [item] = items();
  if (!item) throw new Error("no item");
  fireEvent.click(within(item).getByRole("button", { name: "Accept" }));
  expect((await screen.findByRole("alert")).textContent).toBe("Somebody decided this already");
  expect(items()).toHaveLength(1);
});
