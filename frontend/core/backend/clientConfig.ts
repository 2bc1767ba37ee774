import type { z } from "zod";
import { answeredWithin, REST_TIME_LIMIT_MS } from "../api/timeLimit.js";
import { ClientConfig as ClientConfigRecord } from "../contract/index.js";
import { apiBase, backendUrl } from "./settings.js";

// The two version texts are read by the update policy, which copes without them.
const clientConfigSchema = ClientConfigRecord.partial({ minSupportedVersion: true, latestVersion: true });

export type ClientConfig = z.infer<typeof clientConfigSchema>;

const NOT_REACHABLE = "Zarim is not reachable";

let kept: ClientConfig | undefined;

function onBackendOrigin(address: string): boolean {
  return URL.canParse(address) && new URL(address).origin === new URL(backendUrl).origin;
}

/** The backend's configuration, asked once without authentication and kept once it succeeds. */
export async function fetchClientConfig(): Promise<ClientConfig> {
  if (kept) return kept;
  // A server that does not answer in time counts as one that cannot be reached.
  const answer = await answeredWithin(REST_TIME_LIMIT_MS, async (signal) => {
    const response = await fetch(`${apiBase}/v1/config`, { signal });
    if (!response.ok) throw new Error(NOT_REACHABLE);
    return (await response.json()) as unknown;
  });
  const parsed = clientConfigSchema.safeParse(answer);
  if (!parsed.success) throw new Error(`${NOT_REACHABLE}: its configuration is malformed`);
  if (!onBackendOrigin(parsed.data.supabaseUrl)) {
    throw new Error(`${NOT_REACHABLE}: its authentication address lies outside the backend origin`);
  }
  kept = parsed.data;
  return parsed.data;
}
