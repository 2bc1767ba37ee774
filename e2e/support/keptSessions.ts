import { spawnSync } from "node:child_process";
import { appIdentifier } from "./paths.js";

/**
 * Forgets what hosts kept in this session's keyring (every entry of the application's service),
 * so that the next host opens on the sign-in form; nothing kept is no failure.
 */
export function forgetKeptSessions(): void {
  spawnSync("secret-tool", ["clear", "service", appIdentifier]);
}
