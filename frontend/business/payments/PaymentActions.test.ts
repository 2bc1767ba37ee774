import { describe, expect, test } from "vitest";
import type { PaymentAction } from "../../core/contract/index.js";
import { footerButtons } from "./PaymentActions.js";

const labels = (actions: PaymentAction[], checkOutcome: "MISMATCH" | "PASSED" = "PASSED") =>
  footerButtons({ id: "p", actions, checkOutcome }).map((b) => b.label);

describe("footer buttons follow the payment's actions alone", () => {
  test.each<[PaymentAction[], string[]]>([
    [[], ["Repeat this"]],
    [["confirm", "reply", "block", "edit"], ["Repeat this"]],
    [["send", "cancel"], ["Send to a department", "Cancel", "Repeat this"]],
    [["approve", "reject"], ["Approve", "Decline", "Repeat this"]],
    [["mark_paid", "need_information", "start_processing", "block"], ["Start processing", "Need information", "Mark paid", "Repeat this"]],
    [["unblock", "cancel"], ["Unblock", "Cancel", "Repeat this"]],
  ])("%j shows %j", (actions, shown) => {
    expect(labels(actions)).toEqual(shown);
  });

  test("a payment that does not match its contract is sent with a ghost Send anyway", () => {
    const [send] = footerButtons({ id: "p", actions: ["send"], checkOutcome: "MISMATCH" });
    expect(send).toMatchObject({ label: "Send anyway", className: expect.stringContaining("btn-ghost") });
  });
});
