import { act } from "@testing-library/react";
import { afterAll, beforeAll, beforeEach } from "vitest";
import type { StandinOptions } from "../../../../standin/src/standin.js";
import type { PanelMessage } from "../../windows/index.js";
import { demoIds, startStoreRig, until, type StoreRig } from "./standinStores.js";
import { routeWindowApi } from "./windowApi.js";
import { installStandinWindow, installWindowStores, type WindowShell } from "./windowStores.js";

// The rig of a screen test file. The window's `apiClient` is routable in every test file (the
// project's setup file); this starts the stand-in before the file's first test, closes it after
// the last, and before each test puts the window on a fresh copy of the seeded world.

export interface ScreenRigOptions {
  /** The demo login signed in; "lhf-mira" unless told. */
  login?: string;
  organization?: string;
  standin?: StandinOptions;
  /**
   * What each test starts from, always on a renewed world: the window's stores and a signed-in
   * session ("window", the default), the window's stores alone ("stores"), only `apiClient` routed
   * to the rig ("api"), or nothing, for a file that installs the window itself ("none").
   */
  each?: "window" | "stores" | "api" | "none";
  /** The stores' view of their window. */
  shell?: WindowShell;
  /** Receives what the work store sends to the other windows. */
  post?: (message: PanelMessage) => void;
}

/** The file's rig; reading it before the file's tests start throws. */
export function screenRig(options: ScreenRigOptions = {}): StoreRig {
  const { login, organization = demoIds.organization, standin, each = "window", shell, post } = options;
  let started: StoreRig | null = null;
  const rig = new Proxy({} as StoreRig, {
    get: (_unused, name) => {
      if (!started) throw new Error("the screen rig is not started yet");
      return Reflect.get(started, name);
    },
  });
  beforeAll(async () => {
    started = await startStoreRig(login, organization, standin);
  });
  afterAll(() => started?.close());
  beforeEach(async () => {
    switch (each) {
      case "window":
        await installStandinWindow(rig, shell, post);
        break;
      case "stores":
        rig.renew();
        installWindowStores(rig.context, shell, post);
        break;
      case "api":
        rig.renew();
        routeWindowApi(rig.context.api);
        break;
      case "none":
        break;
    }
  });
  return rig;
}

/**
 * Waits until every call made is answered and the screen has drawn the answers. An answer can come
 * in after React has drawn and before a look at the calls, with its drawing still to come; inside
 * `act` that drawing is done before the wait ends. A read the drawing starts is waited for in turn.
 */
export async function answered(rig: StoreRig, what = "the stand-in's answers"): Promise<void> {
  do await act(() => until(() => rig.unanswered() === 0, what));
  while (rig.unanswered() > 0);
}
