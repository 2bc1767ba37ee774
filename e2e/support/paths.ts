import { fileURLToPath } from "node:url";
import { resolve } from "node:path";

export const repoRoot = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const frontendDist = resolve(repoRoot, "frontend/dist");
/** The host's build tree: the product build, or another the run names (scripts/desktop-sanitized). */
const hostTree = resolve(repoRoot, process.env.ZARIM_HOST_TREE ?? "build/release");
export const hostBinary = resolve(hostTree, "host/zarim");
export const automationBinary = resolve(hostTree, "host/zarim-e2e");
export const artifactsDir = resolve(repoRoot, "e2e/artifacts");
/** The application's identifier: its name on the session bus and its service in the keyring. */
export const appIdentifier = "com.pelu.app";
