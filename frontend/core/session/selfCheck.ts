import type { ClientConfig } from "../backend/clientConfig.js";
import { apiBase as defaultApiBase } from "../backend/settings.js";

export interface SelfCheckResult {
  ok: boolean;
  problem: string | null;
  detail: string | null;
}

export interface SelfCheckDeps {
  fetchClientConfig(): Promise<ClientConfig>;
  apiBase: string;
  fetch: typeof fetch;
}

// The configuration's schema arrives with the check, after the sign-in screen is drawn.
const windowDeps: SelfCheckDeps = {
  fetchClientConfig: () => import("../backend/clientConfig.js").then((config) => config.fetchClientConfig()),
  apiBase: defaultApiBase, fetch: (input, init) => fetch(input, init) };

const problem = (text: string, detail: string): SelfCheckResult => ({ ok: false, problem: text, detail });

/** Whether the backend's configuration and its auth service can be reached; a 404 of the health address counts as reachable. */
export async function runSelfCheck(deps: SelfCheckDeps = windowDeps): Promise<SelfCheckResult> {
  let config: ClientConfig;
  try {
    config = await deps.fetchClientConfig();
  } catch {
    return problem("Zarim cannot reach its own server.", `No answer from ${deps.apiBase}. Check your connection and try again.`);
  }
  const { supabaseUrl, supabaseAnonKey } = config;
  let response: Response;
  try {
    response = await deps.fetch(`${supabaseUrl}/auth/v1/health`, { headers: { apikey: supabaseAnonKey } });
  } catch (failure) {
    const message = failure instanceof Error ? failure.message : String(failure);
    return problem(
      "This app is blocked from reaching the sign-in service.",
      `Could not open a connection to ${supabaseUrl} (${message}). If you just updated Zarim, quit and start it again so the new security policy loads.`,
    );
  }
  if (!response.ok && response.status !== 404) {
    return problem(
      "The sign-in service rejected this app.",
      `${supabaseUrl} answered ${response.status}. Check SUPABASE_ANON_KEY in the backend .env.`,
    );
  }
  return { ok: true, problem: null, detail: null };
}
