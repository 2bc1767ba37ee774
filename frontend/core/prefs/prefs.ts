// Preferences kept in local storage as "1" (on) or any other text (off).

const prefKeys = {
  notifyNewMail: "pelu.pref.notify_new_mail",
} as const;

export type PrefName = keyof typeof prefKeys;

/** The default when nothing is stored (or storage cannot be read), else whether the text is "1". */
export function getPref(name: PrefName, fallback: boolean): boolean {
  try {
    const stored = localStorage.getItem(prefKeys[name]);
    return stored === null ? fallback : stored === "1";
  } catch {
    return fallback;
  }
}
