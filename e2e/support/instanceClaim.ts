import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { appIdentifier } from "./paths.js";

// The single-instance claim: the host holds the application's name on the session bus while it
// runs, and a host started while the name is held hands over to its holder and exits.

const run = promisify(execFile);

/** Whether a process holds the application's name on this session's bus. */
async function claimed(): Promise<boolean> {
  const { stdout } = await run("gdbus", [
    "call",
    "--session",
    "--dest",
    "org.freedesktop.DBus",
    "--object-path",
    "/org/freedesktop/DBus",
    "--method",
    "org.freedesktop.DBus.NameHasOwner",
    appIdentifier,
  ]);
  return stdout.includes("true");
}

/**
 * Resolves once no process holds the claim. The bus lets the name go when it reads the end of its
 * holder's connection, a moment after the holder is gone; call this once the host's process is.
 */
export async function claimReleased(): Promise<void> {
  const deadline = Date.now() + 10_000;
  while (await claimed()) {
    if (Date.now() > deadline) throw new Error(`${appIdentifier} is still held on the session bus 10 s after its host ended`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
