import type { Session } from "@supabase/supabase-js";
import { createAuthClient, type AuthClient } from "./authPlatform.js";
import { fetchClientConfig } from "./clientConfig.js";
import { signInEmailDomain } from "./settings.js";

let creating: Promise<AuthClient> | undefined;

/** The page's one auth client; calls that overlap its creation share it. */
export function getAuthClient(): Promise<AuthClient> {
  creating ??= fetchClientConfig()
    .then((config) => createAuthClient(config.supabaseUrl, config.supabaseAnonKey))
    .catch((failure: unknown) => {
      creating = undefined;
      throw failure;
    });
  return creating;
}

export async function getAuthSession(): Promise<Session | null> {
  const client = await getAuthClient();
  const { data } = await client.auth.getSession();
  return data.session;
}

/** The current access token, or null when nobody is signed in. */
export async function getAccessToken(): Promise<string | null> {
  return (await getAuthSession())?.access_token ?? null;
}

/** The address under which the auth service knows a sign-in name. */
export function authEmailFor(signInName: string): string {
  return `${signInName.trim().toLowerCase()}@${signInEmailDomain}`;
}
