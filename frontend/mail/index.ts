// What the other features use of the mail client: the compose dialog, fetched on first use; the
// connection test, its texts and its result lines, the server security rule, the AI window
// choices, and the signature sanitiser with the compose window's signature cache.
export { ComposeModal } from "./lazyOverlays.js";
export { NO_CONNECTOR, TEST_DEADLINE_MS, TEST_POLL_MS, TEST_TOO_SLOW } from "./connect/connectionTest.js";
export { aiWindowChoices } from "./connect/aiWindow.js";
export { useShown } from "./connect/connectFlow.js";
export { providerSignIn, SIGN_IN_DEADLINE_MS, SIGN_IN_POLL_MS, SIGN_IN_TIMED_OUT } from "./connect/providerSignIn.js";
export { TestResultLines } from "./connect/TestResultLines.js";
export { useConnectionTest } from "./connect/useConnectionTest.js";
export { securityFields, securityOfPort, serverChecks } from "./connect/serverForm.js";
export { forgetSignatures, sanitizeSignatureHtml } from "./compose/signature.js";
