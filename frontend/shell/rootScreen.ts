import type { SessionState } from "../core/session/sessionStore.js";

export type RootScreen =
  | "boot"
  | "boot_failed"
  | "sign_in"
  | "locked"
  | "change_password"
  | "no_workspace"
  | "update_required"
  | "chooser"
  | "panel"
  | "message"
  | "main";

export interface PageFragment {
  panel: string | null;
  messageId: string | null;
}

/** The screens shown before the main layout; in the window "main" they sit under the title bar. */
export const screensBeforeLayout: ReadonlySet<RootScreen> = new Set([
  "boot",
  "boot_failed",
  "sign_in",
  "locked",
  "change_password",
  "no_workspace",
  "update_required",
  "chooser",
]);

/** Which screen the window shows; the first matching row wins. */
export function chooseRootScreen(session: Pick<SessionState, "status" | "error" | "bootstrap">, fragment: PageFragment): RootScreen {
  const { status, bootstrap } = session;
  if (status === "booting") return session.error ? "boot_failed" : "boot";
  if (status === "signed_out") return "sign_in";
  if (status === "locked") return "locked";
  if (bootstrap?.user.mustChangePassword) return "change_password";
  if (status === "no_workspace") return "no_workspace";
  if (bootstrap?.clientPolicy.updateRequired) return "update_required";
  if (!bootstrap?.activeWorkspace) return "chooser";
  if (fragment.panel) return "panel";
  if (fragment.messageId) return "message";
  return "main";
}
