/** The signed-in session kept on this machine: none, one that cannot be read, or one. */
export type StoredSession = "none" | "unreadable" | "kept";

export const UNREADABLE_SESSION = "Your saved sign-in could not be read. Please sign in again.";
