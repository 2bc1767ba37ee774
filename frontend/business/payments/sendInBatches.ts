import type { ApiClient } from "../../core/api/index.js";
import { errorText } from "../../core/errorText.js";

/** The most payments one send request may carry. */
export const SEND_BATCH = 50;

export interface SendOutcome {
  sent: string[];
  failed: string[];
  /** The first refusal's text, when any batch was refused. */
  failure: string | null;
}

/**
 * Sends the payments to one department in consecutive requests of at most `SEND_BATCH`, each
 * awaited before the next, so a long selection is not refused whole for its length. A refused
 * batch is remembered and the rest are still sent.
 */
export async function sendInBatches(
  api: ApiClient,
  paymentIds: readonly string[],
  fields: { departmentId: string; note: string | null; acknowledgeMismatch: boolean },
): Promise<SendOutcome> {
  const outcome: SendOutcome = { sent: [], failed: [], failure: null };
  for (let start = 0; start < paymentIds.length; start += SEND_BATCH) {
    const batch = paymentIds.slice(start, start + SEND_BATCH);
    try {
      await api.sendPayments({ paymentIds: batch, ...fields });
      outcome.sent.push(...batch);
    } catch (error) {
      outcome.failed.push(...batch);
      outcome.failure ??= errorText(error, "That could not be sent");
    }
  }
  return outcome;
}
