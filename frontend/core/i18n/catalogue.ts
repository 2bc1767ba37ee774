// A flat map from key to text. Plural forms are keyed "key#category" with a CLDR plural category.
export type Catalogue = Readonly<Record<string, string>>;

export const pluralMark = "#";

export type LocaleCode = "en" | "es" | "zh" | "hi" | "pt" | "ru" | "ja" | "de" | "fr" | "it" | "ko" | "ca";

export interface Language {
  code: LocaleCode;
  /** The language's name in itself. */
  native: string;
  english: string;
  /** True for a machine-assisted translation. */
  machine: boolean;
  load: () => Promise<Catalogue>;
}
