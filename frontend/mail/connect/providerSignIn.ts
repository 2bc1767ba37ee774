import type { ApiClient } from "../../core/api/index.js";
import type { OauthProgress, OauthProvider } from "../../core/contract/index.js";
import { openExternalUrl } from "../../shell/openExternalUrl.js";
import { pollUntil } from "./polling.js";

export const SIGN_IN_POLL_MS = 1_500;
export const SIGN_IN_DEADLINE_MS = 300_000;
export const SIGN_IN_TIMED_OUT = "That sign-in timed out. Try again.";

/**
 * Opens the provider's own sign-in in the system browser and follows it until the server reports
 * how it ended: the progress it finished with, or the reason it did not (a refusal or the time
 * out). Only a sign-in that could not start throws.
 */
export async function providerSignIn(
  api: Pick<ApiClient, "startOauth" | "oauthStatus">,
  provider: OauthProvider,
  mailboxId?: string,
): Promise<{ done: OauthProgress } | { error: string }> {
  const started = await api.startOauth(provider, mailboxId);
  await openExternalUrl(started.url);
  const outcome = await pollUntil<OauthProgress>(
    async () => {
      const status = await api.oauthStatus(started.state).catch(() => null);
      return status && (status.error || status.done) ? status : null;
    },
    SIGN_IN_POLL_MS,
    SIGN_IN_DEADLINE_MS,
  );
  if (!outcome || outcome.error) return { error: outcome?.error || SIGN_IN_TIMED_OUT };
  return { done: outcome };
}
