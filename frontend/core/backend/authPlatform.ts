import { createClient, type SupabaseClient } from "@supabase/supabase-js";
import { SecureStorageAdapter } from "../storage/secureStorageAdapter.js";

/** The backend platform's auth and realtime client. */
export type AuthClient = SupabaseClient;

export const AUTH_STORAGE_KEY = "pelu.auth";

// The one place that builds the platform client; tests replace this module.
export function createAuthClient(url: string, anonKey: string): AuthClient {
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
