import { useEffect, useLayoutEffect, type ReactNode } from "react";
import type { ClientPolicy } from "../core/contract/index.js";
import { applyTheme, readStoredTheme } from "../core/appearance/theme.js";
import { useSessionStore } from "../core/session/sessionStore.js";
import { markFirstScreen } from "../core/startupMark.js";
import { currentMessageId, currentPanelName } from "../core/windows/fragments.js";
import { BootScreen } from "./BootScreen.js";
import { switchWorkspace } from "./commands/switchWorkspace.js";
import { onFirstUse } from "./onFirstUse.js";
import { chooseRootScreen, screensBeforeLayout, type RootScreen } from "./rootScreen.js";
import { bindShortcuts } from "./shortcuts/index.js";
import { ChangePasswordScreen } from "./signIn/ChangePasswordScreen.js";
import { LockedScreen } from "./signIn/LockedScreen.js";
import { NoWorkspaceScreen } from "./signIn/NoWorkspaceScreen.js";
import { SessionErrorScreen } from "./signIn/SessionErrorScreen.js";
import { SignInScreen } from "./signIn/SignInScreen.js";
import { WithTitleBar } from "./TitleBar.js";

// Every screen switches workspaces; the command itself holds whether the Business module allows it.
const rootCommands = [switchWorkspace];

// The screens after sign-in arrive when first shown, so the sign-in screen does not wait for them.
const WorkspaceChooser = onFirstUse(() => import("./signIn/WorkspaceChooser.js").then((m) => m.WorkspaceChooser));
const UpdateRequiredScreen = onFirstUse(() => import("./update/index.js").then((m) => m.UpdateRequiredScreen));
const WindowLayout = onFirstUse(() => import("./WindowLayout.js").then((m) => m.WindowLayout));

// The session starts once per page, however often the router mounts.
let started = false;

/** Applies the stored theme again and starts reading the session, once per page. */
export function startSession() {
  if (started) return;
  started = true;
  applyTheme(readStoredTheme());
  void useSessionStore.getState().initialize();
}

const screens: Record<RootScreen, (error: string, policy: ClientPolicy | null) => ReactNode> = {
  boot: () => <BootScreen />,
  boot_failed: (error) => <SessionErrorScreen message={error} />,
  sign_in: () => <SignInScreen />,
  locked: () => <LockedScreen />,
  change_password: () => <ChangePasswordScreen />,
  no_workspace: () => <NoWorkspaceScreen />,
  update_required: (_error, policy) => policy && <UpdateRequiredScreen policy={policy} />,
  chooser: () => <WorkspaceChooser />,
  panel: () => <WindowLayout kind="panel" />,
  message: () => <WindowLayout kind="message" />,
  main: () => <WindowLayout kind="main" />,
};

/** Chooses the window's screen from the session and the page-address fragment. */
export function RootRouter() {
  useEffect(startSession, []);
  bindShortcuts(rootCommands);
  const status = useSessionStore((state) => state.status);
  const error = useSessionStore((state) => state.error);
  const bootstrap = useSessionStore((state) => state.bootstrap);
  const screen = chooseRootScreen({ status, error, bootstrap }, { panel: currentPanelName(), messageId: currentMessageId() });
  const first = screen !== "boot";
  useLayoutEffect(() => {
    if (first) markFirstScreen();
  }, [first]);
  const view = screens[screen](error ?? "", bootstrap?.clientPolicy ?? null);
  return screensBeforeLayout.has(screen) ? <WithTitleBar>{view}</WithTitleBar> : view;
}
