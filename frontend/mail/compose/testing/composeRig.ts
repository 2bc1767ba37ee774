import { act } from "@testing-library/react";
import { beforeEach } from "vitest";
import { useMailStore } from "../../../core/stores/index.js";
import { screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, settle, type StoreRig } from "../../../core/stores/testing/standinStores.js";
import { signatureCache } from "../signature.js";

/**
 * The screen rig of a compose test file, whose mail store also holds the member's mailboxes
 * before each test, with no signature cached.
 */
export function composeRigPerFile(): StoreRig {
  const rig = screenRig();
  beforeEach(async () => {
    signatureCache.clear();
    useMailStore.setState({ mailboxes: await rig.context.api.mailboxes(), mailboxesLoaded: true });
    rig.calls.length = 0;
  });
  return rig;
}

/** Waits in real time until the check holds, letting React draw between the looks. */
export async function waitUntil(check: () => boolean, what: string, ms = 15_000): Promise<void> {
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
