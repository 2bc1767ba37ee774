import { z } from "zod";
import { readStoredText, type StoredText } from "../storage/secureStorageAdapter.js";
import { AUTH_STORAGE_KEY } from "./authPlatform.js";
import type { StoredSession } from "./storedSessionText.js";

export type { StoredSession } from "./storedSessionText.js";
export { UNREADABLE_SESSION } from "./storedSessionText.js";

// What the auth client needs of a kept session to go on with it.
const KeptSession = z.object({ access_token: z.string().min(1), refresh_token: z.string().min(1) });

function parsedJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** How a stored text reads as a session. */
export function sessionIn(stored: StoredText): StoredSession {
  if (stored.state === "absent") return "none";
  if (stored.state === "unreadable") return "unreadable";
  return KeptSession.safeParse(parsedJson(stored.text)).success ? "kept" : "unreadable";
}

/** The session kept in the secure store; a store that cannot be read gives "unreadable". */
export async function readStoredSession(): Promise<StoredSession> {
  try {
    return sessionIn(await readStoredText(AUTH_STORAGE_KEY));
  } catch {
    return "unreadable";
  }
}
