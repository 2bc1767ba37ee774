import { apiClient } from "../../core/api/index.js";
import type { MailboxTestProgress, MailboxTestResult, MailServerSettings } from "../../core/contract/index.js";
import { pollUntil } from "./polling.js";

export const TEST_POLL_MS = 1_200;
export const TEST_DEADLINE_MS = 60_000;
export const NO_CONNECTOR = "No Zarim mail connector answered. Start the mail worker, or ask your administrator to.";
export const TEST_FAILED = "Could not test that";
export const TEST_TOO_SLOW = "The connection test is taking longer than expected. Try again in a moment.";

/**
 * Asks the workspace's mail connector, through the server, to try the settings, and waits for
 * its answer. The deadline runs from the server's answer to the start, not from the call.
 * Fails with the request's own error, or with the connector's or the deadline's text.
 */
export async function runConnectionTest(settings: MailServerSettings): Promise<MailboxTestResult> {
  const { testId } = await apiClient.testMailbox(settings);
  const progress = await pollUntil<MailboxTestProgress>(
    async () => {
      const answer = await apiClient.mailboxTestResult(testId);
      return answer.state === "PENDING" ? null : answer;
    },
    TEST_POLL_MS,
    TEST_DEADLINE_MS,
  );
  if (!progress) throw new Error(TEST_TOO_SLOW);
  if (progress.state === "EXPIRED") throw new Error(NO_CONNECTOR);
  if (!progress.result) throw new Error(TEST_FAILED);
  return progress.result;
}
