import { readSetting, storedSettings } from "../prefs/index.js";
import type { LocaleCode } from "./catalogue";
import { defaultLocale, isSupportedLocale } from "./languages";

/** A supported code for a language tag such as "pt_BR" or "de-DE"; "en" for anything else. */
export function normalizeLocale(tag: string | null | undefined): LocaleCode {
  if (!tag) return defaultLocale;
  if (isSupportedLocale(tag)) return tag;
  const base = (tag.split(/[-_]/, 1)[0] ?? "").toLowerCase();
  return isSupportedLocale(base) ? base : defaultLocale;
}

/** The first of the system's languages that is supported and not English, else "en". */
export function detectLocale(): LocaleCode {
  const preferred = navigator.languages?.length ? navigator.languages : [navigator.language];
  for (const tag of preferred) {
    const code = normalizeLocale(tag);
    if (code !== defaultLocale) return code;
  }
  return defaultLocale;
}

/** The stored choice, else the detected language. */
export function initialLocale(): LocaleCode {
  const stored = readSetting(storedSettings.locale);
  return stored === null ? detectLocale() : normalizeLocale(stored);
}
