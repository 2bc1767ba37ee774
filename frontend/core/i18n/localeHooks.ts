import { useSyncExternalStore } from "react";
import type { LocaleCode } from "./catalogue";
import type { Translate } from "./runtime";
import { pageLocale } from "./runtime";

// Hooks under their public names: call them at the top of a component.

function useCurrentLocale(): LocaleCode {
  return useSyncExternalStore(pageLocale.onLocaleChange, pageLocale.locale);
}

function useTranslator(): Translate {
  return useSyncExternalStore(pageLocale.onLocaleChange, pageLocale.translator);
}

export { useCurrentLocale as currentLocale, useTranslator as getTranslator };
