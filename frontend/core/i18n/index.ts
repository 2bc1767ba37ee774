export type { Catalogue, Language, LocaleCode } from "./catalogue";
export { englishCatalogue } from "./catalogues/en";
export { defaultLocale, findLanguage, isSupportedLocale, languages } from "./languages";
export { detectLocale, initialLocale, normalizeLocale } from "./locale";
export { currentLocale, getTranslator } from "./localeHooks";
export type { Translate, TranslateParams } from "./runtime";
export {
  applyLocale,
  loadCatalogue,
  lookupText,
  onLocaleChange,
  setLocale,
  translate,
  translationCoverage,
} from "./runtime";
