import { describe, expect, test } from "vitest";
import type { Catalogue, LocaleCode } from "./catalogue";
import { englishCatalogue } from "./catalogues/en";
import { languages } from "./languages";

const english: Catalogue = englishCatalogue;
const plainKeys = Object.keys(english).filter((key) => !key.includes("#"));
const placeholders = (text: string) => [...text.matchAll(/\{\w+\}/g)].map((match) => match[0]).sort();
const keysWithProductName = Object.keys(english).filter((key) => english[key]?.includes("Zarim"));

// The plural forms of "sidebar.mailboxCount" each language carries besides the plain key.
const pluralForms: Record<Exclude<LocaleCode, "en">, string[]> = {
  es: ["one"],
  zh: [],
  hi: [],
  pt: ["one"],
  ru: ["few", "many", "one"],
  ja: [],
  de: ["one"],
  fr: ["one"],
  it: ["one"],
  ko: [],
  ca: ["one"],
};

describe.each(languages.filter((language) => language.code !== "en"))("the $english catalogue", (language) => {
  const load = () => language.load();

  test("translates every plain key with the English placeholders", async () => {
    const catalogue = await load();
    for (const key of plainKeys) {
      expect(catalogue[key], key).toBeTruthy();
      expect(placeholders(catalogue[key] ?? ""), key).toEqual(placeholders(english[key] ?? ""));
    }
  });

  test("holds the plural forms its language needs and nothing else", async () => {
    const catalogue = await load();
    const categories = new Intl.PluralRules(language.code).resolvedOptions().pluralCategories;
    const extra = Object.keys(catalogue).filter((key) => !plainKeys.includes(key));
    const forms = extra.map((key) => key.replace("sidebar.mailboxCount#", "")).sort();
    expect(forms).toEqual(pluralForms[language.code as keyof typeof pluralForms]);
    for (const form of forms) expect(categories).toContain(form);
    for (const key of extra) expect(placeholders(catalogue[key] ?? "")).toEqual(["{count}"]);
  });

  test("keeps the product name and names itself natively", async () => {
    const catalogue = await load();
    expect(keysWithProductName).toHaveLength(7);
    for (const key of keysWithProductName) expect(catalogue[key], key).toContain("Zarim");
    expect(catalogue[`lang.${language.code}`]).toBe(language.native);
  });
});
