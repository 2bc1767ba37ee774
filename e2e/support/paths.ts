import { fileURLToPath } from "node:url";
import { resolve } from "node:path";

export const repoRoot = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const frontendDist = resolve(repoRoot, "frontend/dist");
export const hostBinary = resolve(repoRoot, "build/release/host/zarim");
export const automationBinary = resolve(repoRoot, "build/release/host/zarim-e2e");
export const artifactsDir = resolve(repoRoot, "e2e/artifacts");
/** The application's identifier: its name on the session bus and its service in the keyring. */
export const appIdentifier = "com.pelu.app";
