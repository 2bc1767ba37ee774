import { describe, expect, test } from "vitest";

import { demoIds, seedWorld } from "./seed.js";
import { largeDemo } from "./seedLarge.js";

// The large demo's workload: its counts, its shape and that every run makes the same one.

const seed = () => seedWorld({ password: "demo-password", signInEmailDomain: "users.zarim.invalid", now: Date.parse("2026-03-02T09:00:00.000Z"), large: true });

// Seeding the large demo takes a few seconds each time, more on a busy machine.
describe("the large demo", { timeout: 60_000 }, () => {
  const world = seed();
  const organization = <T extends { organizationId: string }>(items: T[]) => items.filter((item) => item.organizationId === demoIds.organization);

  test("holds its counts of mail, references and to-dos", () => {
    expect([world.messages.length, organization(world.references).length, organization(world.todos).length]).toEqual([largeDemo.messages, largeDemo.references, largeDemo.todos]);
  });

  test("spreads the mail over several mailboxes, with long threads and large attachments", () => {
    const perThread = new Map<string, number>();
    for (const message of world.messages) perThread.set(message.threadId, (perThread.get(message.threadId) ?? 0) + 1);
    const shared = organization(world.mailboxes).filter((mb) => mb.kind === "SHARED");
    expect(shared.length).toBeGreaterThanOrEqual(5);
    for (const mailbox of shared) expect(world.messages.filter((m) => m.mailboxId === mailbox.id).length).toBeGreaterThan(1_000);
    expect(Math.max(...perThread.values())).toBeGreaterThanOrEqual(25);
    expect(world.attachments.filter((a) => a.bytes.length >= 1024 * 1024).length).toBeGreaterThan(10);
  });

  test("every run makes the same workload", () => {
    const again = seed();
    expect(again.messages.map((m) => m.id)).toEqual(world.messages.map((m) => m.id));
    expect(again.references.map((r) => [r.id, r.state])).toEqual(world.references.map((r) => [r.id, r.state]));
  });

  test("leaves the standard demo's own records as they are", () => {
    const standard = seedWorld({ password: "demo-password", signInEmailDomain: "users.zarim.invalid", now: Date.parse("2026-03-02T09:00:00.000Z") });
    const ids = new Set(world.messages.map((m) => m.id));
    expect(standard.messages.every((m) => ids.has(m.id))).toBe(true);
    expect(standard.references.map((r) => r.id)).toEqual(world.references.slice(0, standard.references.length).map((r) => r.id));
  });
});
