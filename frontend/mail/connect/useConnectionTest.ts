import { useState } from "react";
import type { MailboxTestResult, MailServerSettings } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useShown } from "./connectFlow.js";
import { runConnectionTest, TEST_FAILED } from "./connectionTest.js";

/**
 * A connection test run from a form: whether one runs, what the last one found, and its start.
 * A failure goes to the form's own message; what ends after the form is gone is dropped.
 */
export function useConnectionTest(setError: (message: string | null) => void) {
  const shown = useShown();
  const [testing, setTesting] = useState(false);
  const [result, setResult] = useState<MailboxTestResult | null>(null);
  const update = (change: () => void) => {
    if (shown.current) change();
  };

  async function test(settings: MailServerSettings) {
    setTesting(true);
    setError(null);
    setResult(null);
    try {
      const found = await runConnectionTest(settings);
      update(() => setResult(found));
    } catch (failure) {
      update(() => setError(errorText(failure, TEST_FAILED)));
    }
    update(() => setTesting(false));
  }

  return { testing, result, test };
}
