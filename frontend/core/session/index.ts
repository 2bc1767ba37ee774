export { createSessionStore, initialSessionState, useSessionStore } from "./sessionStore.js";
export type { SessionActions, SessionDeps, SessionState, SessionStatus, SessionStore } from "./sessionStore.js";
export { LOCK_AFTER_MS, decideOffline } from "./offlineLock.js";
export type { LockReason } from "./offlineLock.js";
export { signInRefusalMessage, signInTransportMessage } from "./signInMessages.js";
export { runSelfCheck } from "./selfCheck.js";
export type { SelfCheckResult } from "./selfCheck.js";
