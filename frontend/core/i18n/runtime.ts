import { storedSettings, writeSetting } from "../prefs/index.js";
import type { Catalogue, Language, LocaleCode } from "./catalogue";
import { pluralMark } from "./catalogue";
import { englishCatalogue } from "./catalogues/en";
import { defaultLocale, languages } from "./languages";
import { initialLocale } from "./locale";

export type TranslateParams = Readonly<Record<string, string | number>>;
export type Translate = (key: string, params?: TranslateParams) => string;

const english: Catalogue = englishCatalogue;
const englishKeys = Object.keys(english).filter((key) => !key.includes(pluralMark));

const nonEmpty = (text: string | undefined): string | undefined => (text ? text : undefined);

const pluralRules = new Map<LocaleCode, Intl.PluralRules>();
function pluralCategory(code: LocaleCode, count: number): string {
  let rules = pluralRules.get(code);
  if (!rules) {
    rules = new Intl.PluralRules(code);
    pluralRules.set(code, rules);
  }
  return rules.select(count);
}

function pluralForm(catalogue: Catalogue, key: string, category: string): string | undefined {
  return nonEmpty(catalogue[key + pluralMark + category]) ?? nonEmpty(catalogue[key + pluralMark + "other"]);
}

/** English under the language's own texts; an empty own text leaves the English one. */
function overlay(own: Catalogue): Catalogue {
  const merged: Record<string, string> = { ...english };
  for (const [key, text] of Object.entries(own)) if (text) merged[key] = text;
  return merged;
}

function fill(text: string, params: TranslateParams): string {
  return text.replace(/\{(\w+)\}/g, (placeholder, name: string) =>
    Object.hasOwn(params, name) ? String(params[name]) : placeholder,
  );
}

/** The language runtime of one page: current language, loaded catalogues and subscribers. */
export function createLocaleRuntime(table: readonly Language[]) {
  // A load that fails is kept as an empty catalogue and not tried again.
  const own = new Map<LocaleCode, Promise<Catalogue>>([[defaultLocale, Promise.resolve(english)]]);
  const subscribers = new Set<(code: LocaleCode) => void>();
  let current = { code: defaultLocale, catalogue: english, own: english, translate: translator() };
  let requested: LocaleCode = defaultLocale;
  let latestRequest = 0;

  function ownCatalogue(code: LocaleCode): Promise<Catalogue> {
    let loading = own.get(code);
    if (!loading) {
      const language = table.find((entry) => entry.code === code);
      loading = (language ? language.load() : Promise.resolve({})).catch((error: unknown) => {
        console.error("the language catalogue did not load", error);
        return {};
      });
      own.set(code, loading);
    }
    return loading;
  }

  const catalogueFor = (code: LocaleCode, texts: Catalogue) => (code === defaultLocale ? english : overlay(texts));

  async function loadCatalogue(code: LocaleCode): Promise<Catalogue> {
    return catalogueFor(code, await ownCatalogue(code));
  }

  // Only the latest request applies: a slower earlier load that finishes last is dropped.
  async function applyLocale(code: LocaleCode = initialLocale()): Promise<void> {
    const request = ++latestRequest;
    requested = code;
    const texts = await ownCatalogue(code);
    if (request !== latestRequest) return;
    current = { code, catalogue: catalogueFor(code, texts), own: texts, translate: translator() };
    writeSetting(storedSettings.locale, code);
    document.documentElement.lang = code;
    for (const subscriber of subscribers) subscriber(code);
  }

  function setLocale(code: LocaleCode): Promise<void> {
    return code === requested ? Promise.resolve() : applyLocale(code);
  }

  // A language's own forms (plural, then its plain text) come before English ones, so a language
  // without a plural distinction never shows an English form.
  function lookupText(key: string, params?: TranslateParams): string {
    const count = params?.count;
    if (typeof count === "number") {
      const text =
        (current.code === defaultLocale
          ? undefined
          : (pluralForm(current.own, key, pluralCategory(current.code, count)) ?? nonEmpty(current.own[key]))) ??
        pluralForm(english, key, pluralCategory(defaultLocale, count));
      if (text) return text;
    }
    return current.catalogue[key] ?? key;
  }

  function translate(key: string, params?: TranslateParams): string {
    const text = lookupText(key, params);
    return params ? fill(text, params) : text;
  }

  // A new function per applied language, so views that hold it see the change.
  function translator(): Translate {
    return (key, params) => translate(key, params);
  }

  async function translationCoverage(code: LocaleCode): Promise<number> {
    if (code === defaultLocale) return 100;
    const texts = await ownCatalogue(code);
    if (englishKeys.length === 0) return 100;
    const translated = englishKeys.filter((key) => nonEmpty(texts[key])).length;
    return Math.round((translated / englishKeys.length) * 100);
  }

  function onLocaleChange(subscriber: (code: LocaleCode) => void): () => void {
    subscribers.add(subscriber);
    return () => subscribers.delete(subscriber);
  }

  return {
    loadCatalogue,
    applyLocale,
    setLocale,
    lookupText,
    translate,
    translationCoverage,
    onLocaleChange,
    /** The current code. */
    locale: (): LocaleCode => current.code,
    /** The translate function of the current language. */
    translator: (): Translate => current.translate,
  };
}

export type LocaleRuntime = ReturnType<typeof createLocaleRuntime>;

export const pageLocale = createLocaleRuntime(languages);

export const { loadCatalogue, applyLocale, setLocale, lookupText, translate, translationCoverage, onLocaleChange } =
  pageLocale;
