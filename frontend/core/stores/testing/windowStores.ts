import type { StoreApi, UseBoundStore } from "zustand";
import { useNoticeStore } from "../../notices/noticeStore.js";
import { useSessionStore } from "../../session/index.js";
import { digestPollerCreator, useDigestPoller, type DigestPage } from "../digestPoller.js";
import { mailStoreCreator, useMailStore } from "../mailStore.js";
import type { MailShell } from "../mailTypes.js";
import { managementStoreCreator, useManagementStore } from "../managementStore.js";
import { navigationStoreCreator, useNavigationStore, type NavigationShell } from "../navigationStore.js";
import type { StoreContext } from "../storeContext.js";
import { workStoreCreator, useWorkStore } from "../workStore.js";
import type { PanelMessage } from "../../windows/index.js";
import type { StoreRig } from "./standinStores.js";
import { routeWindowApi } from "./windowApi.js";

// Screens read the window's own stores and `apiClient`; these helpers point both at a test's context.

/** What the window's stores reach of the window. */
export type WindowShell = MailShell & NavigationShell;

/** A main window that shows no system notices and posts to no other window; its own notices show. */
export const quietMailShell: WindowShell = {
  isPanelWindow: () => false,
  postPanelMessage: () => {},
  focusMainWindow: async () => {},
  showNewMailNotice: async () => {},
  notify: (message) => useNoticeStore.getState().push(message, "warn"),
};

const visiblePage: DigestPage = { visible: () => true, focused: () => true, offline: () => false, setOffline: () => {} };

function rebuild<T>(store: UseBoundStore<StoreApi<T>>, creator: (set: never, get: never, api: never) => T): void {
  store.setState(creator(store.setState as never, store.getState as never, store as never), true);
}

/**
 * Fresh window stores over the context, and `apiClient` routed to the context's API; `post`
 * receives what the work store sends to the other windows.
 */
export function installWindowStores(context: StoreContext, shell: WindowShell = quietMailShell, post: (message: PanelMessage) => void = () => {}): void {
  rebuild(useNavigationStore, navigationStoreCreator(shell));
  rebuild(useMailStore, mailStoreCreator(context, shell));
  rebuild(useWorkStore, workStoreCreator(context, post));
  rebuild(useManagementStore, managementStoreCreator());
  rebuild(useDigestPoller, digestPollerCreator(context, visiblePage));
  routeWindowApi(context.api);
}

/** A renewed rig behind the window stores, with the rig's sign-in as the page's session. */
export async function installStandinWindow(rig: StoreRig, shell?: WindowShell, post?: (message: PanelMessage) => void): Promise<void> {
  rig.renew();
  installWindowStores(rig.context, shell, post);
  const bootstrap = await rig.context.api.session();
  useSessionStore.setState({ status: "ready", bootstrap, activeOrganizationId: bootstrap.activeWorkspace?.organizationId ?? null });
  rig.calls.length = 0;
}
