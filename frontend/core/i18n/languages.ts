import type { Catalogue, Language, LocaleCode } from "./catalogue";
import { englishCatalogue } from "./catalogues/en";

type Loaded = Promise<{ catalogue: Catalogue }>;
const pick = (module: Loaded): Promise<Catalogue> => module.then((loaded) => loaded.catalogue);

export const defaultLocale: LocaleCode = "en";

// Each catalogue but English is a chunk of its own, fetched on first use.
export const languages: readonly Language[] = [
  { code: "en", native: "English", english: "English", machine: false, load: () => Promise.resolve(englishCatalogue) },
  { code: "es", native: "Español", english: "Spanish", machine: true, load: () => pick(import("./catalogues/es")) },
  { code: "zh", native: "中文", english: "Chinese (Simplified)", machine: true, load: () => pick(import("./catalogues/zh")) },
  { code: "hi", native: "हिन्दी", english: "Hindi", machine: true, load: () => pick(import("./catalogues/hi")) },
  { code: "pt", native: "Português", english: "Portuguese", machine: true, load: () => pick(import("./catalogues/pt")) },
  { code: "ru", native: "Русский", english: "Russian", machine: true, load: () => pick(import("./catalogues/ru")) },
  { code: "ja", native: "日本語", english: "Japanese", machine: true, load: () => pick(import("./catalogues/ja")) },
  { code: "de", native: "Deutsch", english: "German", machine: true, load: () => pick(import("./catalogues/de")) },
  { code: "fr", native: "Français", english: "French", machine: true, load: () => pick(import("./catalogues/fr")) },
  { code: "it", native: "Italiano", english: "Italian", machine: true, load: () => pick(import("./catalogues/it")) },
  { code: "ko", native: "한국어", english: "Korean", machine: true, load: () => pick(import("./catalogues/ko")) },
  { code: "ca", native: "Català", english: "Catalan", machine: true, load: () => pick(import("./catalogues/ca")) },
];

export function isSupportedLocale(code: string): code is LocaleCode {
  return languages.some((language) => language.code === code);
}

export function findLanguage(code: string): Language {
  return languages.find((language) => language.code === code) ?? (languages[0] as Language);
}
