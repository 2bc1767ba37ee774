type Rule = readonly [needles: readonly string[], text: string];

function firstMatch(rules: readonly Rule[], message: string): string | undefined {
  const lower = message.toLowerCase();
  return rules.find(([needles]) => needles.some((needle) => lower.includes(needle)))?.[1];
}

const transportRules: readonly Rule[] = [
  [["not reachable"], "Zarim cannot reach its server. Check your connection, then try again."],
  [
    ["content security policy", "refused to connect", "blocked"],
    "This build blocked the sign-in request. Restart the app so the updated security policy takes effect.",
  ],
  [["failed to fetch", "networkerror", "load failed"], "The sign-in request could not leave the app. Check that you are online."],
];

const refusalRules: readonly Rule[] = [
  [["invalid login credentials"], "That email and password do not match an account."],
  [
    ["signups not allowed", "user not found"],
    "There is no Zarim account for that address. Ask your workspace owner for an invitation.",
  ],
  [["email not confirmed"], "Confirm your email address first — check your inbox for the link."],
  [["rate limit", "too many"], "Too many attempts. Wait a minute and try again."],
];

/** The text for a sign-in failure that is not a refusal of the auth service. */
export function signInTransportMessage(failure: unknown): string {
  const message = failure instanceof Error ? failure.message : String(failure ?? "");
  return firstMatch(transportRules, message) ?? (message === "" ? "Sign-in failed for an unknown reason." : message);
}

/** The text for a refusal of the auth service. */
export function signInRefusalMessage(refusal: string): string {
  return firstMatch(refusalRules, refusal) ?? refusal;
}
