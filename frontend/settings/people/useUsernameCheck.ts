import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { validateLocalName } from "../../core/identity/identityRules.js";

export const USERNAME_CHECK_DELAY_MS = 350;

export interface Availability {
  available: boolean;
  reason: string | null;
}

/**
 * Whether a typed local name is still free, asked 350 ms after the last keystroke. An invalid
 * text forgets the answer at once; a valid one keeps the last answer until its own arrives. Only
 * the answer for the newest text counts, and a failed check forgets the answer.
 */
export function useUsernameCheck() {
  const [answer, setAnswer] = useState<Availability | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const newest = useRef(0);

  const cancel = useCallback(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  }, []);

  const typed = useCallback(
    (text: string) => {
      const mine = ++newest.current;
      cancel();
      const valid = validateLocalName(text);
      if (!valid.ok) {
        setAnswer(null);
        return;
      }
      timer.current = setTimeout(() => {
        timer.current = null;
        apiClient.usernameAvailable(valid.value).then(
          (found) => mine === newest.current && setAnswer({ available: found.available, reason: found.reason || null }),
          () => mine === newest.current && setAnswer(null),
        );
      }, USERNAME_CHECK_DELAY_MS);
    },
    [cancel],
  );

  useEffect(
    () => () => {
      newest.current += 1;
      cancel();
    },
    [cancel],
  );

  return { answer, typed };
}
