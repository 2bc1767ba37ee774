import { act } from "react";
import type { Root } from "react-dom/client";
import { afterEach, expect, test, vi } from "vitest";
import type * as StoredSession from "../core/backend/storedSession.js";
import { startApplication } from "./startApplication.js";

// A credential store that never answers: the window must not stay blank waiting for it.
vi.mock("../core/backend/storedSession.js", async (original) => ({
  ...(await original<typeof StoredSession>()),
  readStoredSession: () => new Promise(() => {}),
}));

let mounted: Root | null = null;

afterEach(() => {
  act(() => mounted?.unmount());
  mounted = null;
});

test("the root mounts with the boot screen when the kept session takes long to read", async () => {
  document.body.innerHTML = '<div id="root"></div>';
  await act(async () => {
    mounted = await startApplication(async () => undefined);
  });
  expect(document.querySelector("#root .centered-screen .boot-logo")).not.toBeNull();
});
