import { textOrNull } from "./answers.js";
import { isDesktop, invoke } from "./bridge.js";

// One entry of the secure store: the host's credential store in the desktop shell,
// the page's session storage elsewhere (never local storage).

export async function secureRead(key: string): Promise<string | null> {
  if (!isDesktop()) return sessionStorage.getItem(key);
  return textOrNull(await invoke("secure_get", { key }), "secure_get");
}

export async function secureWrite(key: string, value: string): Promise<void> {
  if (!isDesktop()) {
    sessionStorage.setItem(key, value);
    return;
  }
  await invoke("secure_set", { key, value });
}

export async function secureDelete(key: string): Promise<void> {
  if (!isDesktop()) {
    sessionStorage.removeItem(key);
    return;
  }
  await invoke("secure_delete", { key });
}
