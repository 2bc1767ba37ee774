import { readStoredText, type StoredText } from "../storage/secureStorageAdapter.js";
import { AUTH_STORAGE_KEY } from "./authPlatform.js";

/** The signed-in session kept on this machine: none, one that cannot be read, or one. */
export type StoredSession = "none" | "unreadable" | "kept";

export const UNREADABLE_SESSION = "Your saved sign-in could not be read. Please sign in again.";

/** The server no longer takes the session kept from the last time. */
export const ENDED_SESSION = "Your session has ended. Please sign in again.";

const filledText = (value: unknown): boolean => typeof value === "string" && value.length > 0;

// What the auth client needs of a kept session to go on with it: both tokens. Checked by hand, as
// the first screen reads it before the schema library arrives.
function isKeptSession(value: unknown): boolean {
  if (typeof value !== "object" || value === null) return false;
  const { access_token: access, refresh_token: refresh } = value as Record<string, unknown>;
  return filledText(access) && filledText(refresh);
}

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
  return isKeptSession(parsedJson(stored.text)) ? "kept" : "unreadable";
}

/** The session kept in the secure store; a store that cannot be read gives "unreadable". */
export async function readStoredSession(): Promise<StoredSession> {
  try {
    return sessionIn(await readStoredText(AUTH_STORAGE_KEY));
  } catch {
    return "unreadable";
  }
}
