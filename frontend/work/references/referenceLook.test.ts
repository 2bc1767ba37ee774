import { describe, expect, test } from "vitest";
import { referenceIcon, referenceTone } from "./referenceLook.js";

describe("referenceIcon", () => {
  test.each([
    ["Reserva grupo colegio", "graduationCap"],
    ["Hotel Miramar", "bed"],
    ["Apartamento Sol", "building"],
    ["Café Roma", "hash"],
    ["ACME", "hash"],
    ["DEPÓSITO 4", "receipt"],
    ["Depósito", "receipt"],
    ["deposito", "receipt"],
    ["Excursión Toledo", "ticket"],
    ["Transfer_2 airport", "plane"],
    ["Transfer_2", "hash"],
    ["uni-campus", "graduationCap"],
    ["tours 2025", "hash"],
    ["Order 771", "briefcase"],
    ["K9 ab", "hash"],
  ])("%s gives %s", (title, icon) => {
    expect(referenceIcon(title)).toBe(icon);
  });
});

describe("referenceTone", () => {
  test.each([
    ["abc", "amber"],
    ["abcdefghij", "green"],
    ["", "blue"],
  ])("%j gives %s", (id, tone) => {
    expect(referenceTone(id)).toBe(tone);
    expect(referenceTone(id)).toBe(tone);
  });
});
