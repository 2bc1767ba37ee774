import { z } from "zod";
import { invoke } from "./bridge.js";

/** A filter of the save dialog: a label and the extensions it admits ("*" for any). */
export interface SaveFilter {
  name: string;
  extensions: string[];
}

/** The absolute path of `name` inside the user's Downloads folder. */
export async function downloadsPath(name: string): Promise<string> {
  return z.string().parse(await invoke("plugin:path|resolve_directory", { directory: "download", path: name }));
}

export async function fileExists(path: string): Promise<boolean> {
  return z.boolean().parse(await invoke("plugin:fs|exists", { path }));
}

/** The bytes of a file the shell's file scope admits, such as one the user dropped on the window. */
export async function readFile(path: string): Promise<ArrayBuffer> {
  const answer: unknown = await invoke("plugin:fs|read_file", { path });
  if (!Array.isArray(answer)) throw new TypeError("read_file answered something other than bytes");
  return Uint8Array.from(answer, Number).buffer;
}

/** Writes the bytes to a path the shell's file scope admits, replacing what is there. The bridge carries them as they are. */
export async function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  await invoke("plugin:fs|write_file", { path, contents: bytes });
}

/** Shows the system save dialog; answers the chosen path, or null when the user cancels. */
export async function showSaveDialog(defaultPath: string, filters: SaveFilter[]): Promise<string | null> {
  return z.string().nullable().parse(await invoke("plugin:dialog|save", { defaultPath, filters }));
}
