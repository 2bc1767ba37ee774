import { invoke } from "./bridge.js";

/** Opens an address with the system's default handler; the shell refuses anything outside its opener scope. */
export async function openUrl(url: string): Promise<void> {
  await invoke("plugin:opener|open_url", { url });
}
