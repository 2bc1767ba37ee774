import type { SupabaseClient } from "@supabase/supabase-js";
import { SecureStorageAdapter } from "../storage/secureStorageAdapter.js";

/** The backend platform's auth and realtime client. */
export type AuthClient = SupabaseClient;

export const AUTH_STORAGE_KEY = "pelu.auth";

// The one place that builds the platform client; tests replace this module. The client's code
// arrives with the first call, so the first screen does not wait for it.
export async function createAuthClient(url: string, anonKey: string): Promise<AuthClient> {
  const { createClient } = await import("@supabase/supabase-js");
  return createClient(url, anonKey, {
    auth: {
      storage: SecureStorageAdapter,
      storageKey: AUTH_STORAGE_KEY,
      persistSession: true,
      autoRefreshToken: true,
      detectSessionInUrl: false,
    },
  });
}
