import { describe, expect, it } from "vitest";
import { CreateRecordRequest, ManagementRecord, RecordQuery, UpdateRecordRequest } from "./businessRecords";
import { buildManagementRecord } from "./fixtures";

describe("record requests", () => {
  it.each([
    ["neither id nor key", {}],
    ["an object type id", { objectTypeId: "00000000-0000-4000-8000-0000000000aa" }],
    ["an object key", { objectKey: "company" }],
  ])("creates a record naming its type by %s", (_name, type) => {
    expect(CreateRecordRequest.safeParse({ title: "Hotel Mar", ...type }).success).toBe(true);
  });

  it.each([
    ["a currency of four characters", { currency: "EURO" }, false],
    ["a fractional amount", { amountMinor: 12.5 }, false],
    ["21 links", { links: Array(21).fill({ kind: "FILE", id: "00000000-0000-4000-8000-0000000000aa" }) }, false],
  ])("refuses %s", (_name, change, ok) => {
    expect(CreateRecordRequest.safeParse({ title: "Hotel Mar", ...change }).success).toBe(ok);
  });

  it("archives with an update that carries only archived", () => {
    expect(UpdateRecordRequest.parse({ archived: true })).toEqual({ archived: true });
  });

  it("keeps the type and the links out of an update", () => {
    expect(UpdateRecordRequest.parse({ objectKey: "company", links: [] })).toEqual({});
  });
});

describe("ManagementRecord", () => {
  it("takes a fractional amount on the wire", () => {
    expect(ManagementRecord.safeParse(buildManagementRecord({ amountMinor: 1234.5, currency: "EUR" })).success).toBe(true);
  });
});

describe("RecordQuery", () => {
  const filter = { key: "tax_id", op: "notEmpty" };

  it.each([
    [10, true],
    [11, false],
  ])("takes %i field filters: %s", (count, ok) => {
    expect(RecordQuery.safeParse({ field: Array(count).fill(filter) }).success).toBe(ok);
  });

  it("refuses an operator in another case", () => {
    expect(RecordQuery.safeParse({ field: [{ key: "tax_id", op: "notempty" }] }).success).toBe(false);
  });
});
