// Faults that tests inject per operation: a refusal with or without an error envelope,
// a non-JSON 502, a dropped connection, or a delay before the real answer.

export type FaultKind =
  | { kind: "status"; status: number; envelope?: { code: string; message: string; details?: Record<string, unknown> } | null }
  | { kind: "html502" }
  | { kind: "drop" }
  | { kind: "delay"; ms: number };

export type Fault = FaultKind & {
  /** An operation name (such as "digest") or a method and path (such as "GET /v1/mail/digest"). */
  op: string;
  /** How many requests the fault hits; unlimited when absent. */
  times?: number;
};

export class FaultTable {
  private faults: Fault[] = [];

  add(fault: Fault): void {
    this.faults.push({ ...fault });
  }

  clear(): void {
    this.faults = [];
  }

  /** Takes the first fault for the operation, counting down its uses. */
  take(op: string, methodAndPath: string): FaultKind | null {
    const index = this.faults.findIndex((f) => f.op === op || f.op === methodAndPath);
    const fault = this.faults[index];
    if (!fault) return null;
    if (fault.times !== undefined) {
      fault.times -= 1;
      if (fault.times <= 0) this.faults.splice(index, 1);
    }
    return fault;
  }
}
