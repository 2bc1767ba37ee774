import { invoke } from "./bridge.js";

/** Opens an address (web, mailto, tel) with the system's own program; the shell checks it against its scope. */
export async function openUrl(url: string): Promise<void> {
  await invoke("plugin:opener|open_url", { url });
}
