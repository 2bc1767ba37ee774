import { act } from "@testing-library/react";
import { afterAll, beforeAll, beforeEach } from "vitest";
import { useMailStore } from "../../../core/stores/index.js";
import { demoIds, settle, startStoreRig, type StoreRig } from "../../../core/stores/testing/standinStores.js";
import { installStandinWindow } from "../../../core/stores/testing/windowStores.js";
import { signatureCache } from "../signature.js";

// The compose screens under test reach a stand-in started for the test file; each test file
// mocks the API module as core/stores/testing/windowApi.ts shows.

/**
 * The rig of a test file: started before its tests, closed after them, and before each test back
 * to the seeded world with nothing cached and a fresh mail store holding the member's mailboxes.
 */
export function composeRigPerFile(): StoreRig {
  let started: StoreRig | null = null;
  const rig = new Proxy({} as StoreRig, {
    get: (_unused, name) => {
      if (!started) throw new Error("the compose rig is not started yet");
      return Reflect.get(started, name);
    },
  });
  beforeAll(async () => {
    started = await startStoreRig();
  });
  afterAll(() => started?.close());
  beforeEach(async () => {
    await installStandinWindow(rig);
    signatureCache.clear();
    useMailStore.setState({ mailboxes: await rig.context.api.mailboxes(), mailboxesLoaded: true });
    rig.calls.length = 0;
  });
  return rig;
}

/** Waits in real time until the check holds, letting React draw between the looks. */
export async function waitUntil(check: () => boolean, what: string, ms = 4_000): Promise<void> {
  const started = performance.now();
  while (!check()) {
    if (performance.now() - started > ms) throw new Error(`timed out waiting for ${what}`);
    await act(() => settle(5));
  }
}

/** A document in the stand-in's library with the given content. */
export function libraryFile(rig: StoreRig, filename: string, content: string, mimeType = "application/pdf") {
  const bytes = Buffer.from(content);
  const file = {
    id: crypto.randomUUID(),
    organizationId: demoIds.organization,
    filename,
    mimeType,
    sizeBytes: bytes.length,
    referenceId: null,
    purpose: "DOCUMENT" as const,
    state: "READY" as const,
    bytes,
    createdAt: new Date().toISOString(),
  };
  rig.harness.standin.state.world.files.push(file);
  return { ...file, base64: bytes.toString("base64") };
}
