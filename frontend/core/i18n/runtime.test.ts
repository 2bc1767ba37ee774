import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { Catalogue, Language, LocaleCode } from "./catalogue";
import { languages } from "./languages";
import { detectLocale, initialLocale, normalizeLocale } from "./locale";
import { createLocaleRuntime } from "./runtime";

function deferred() {
  let resolve!: (catalogue: Catalogue) => void;
  const promise = new Promise<Catalogue>((done) => (resolve = done));
  return { promise, resolve };
}

/** A runtime over the real table, with some loads replaced. */
function runtimeWith(loads: Partial<Record<LocaleCode, Language["load"]>> = {}) {
  const table = languages.map((language) => ({ ...language, load: vi.fn(loads[language.code] ?? language.load) }));
  const loadOf = (code: LocaleCode) => table.find((language) => language.code === code)?.load;
  return { runtime: createLocaleRuntime(table), loadOf };
}

function systemLanguages(list: readonly string[], single = list[0] ?? "") {
  vi.spyOn(navigator, "languages", "get").mockReturnValue(list);
  vi.spyOn(navigator, "language", "get").mockReturnValue(single);
}

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe("choosing the language", () => {
  test.each([
    [undefined, "en"],
    ["", "en"],
    ["de", "de"],
    ["pt_BR", "pt"],
    ["ZH-Hans-CN", "zh"],
    ["nl-NL", "en"],
  ])("normalizeLocale(%j) is %s", (tag, code) => {
    expect(normalizeLocale(tag)).toBe(code);
  });

  test.each([
    [["en-US", "de-DE"], "de"],
    [["nl", "sv-SE"], "en"],
    [["en-GB", "nl", "ko-KR", "fr"], "ko"],
  ])("detectLocale over %j is %s", (list, code) => {
    systemLanguages(list);
    expect(detectLocale()).toBe(code);
  });

  test("detectLocale reads the single system language when there is no list", () => {
    systemLanguages([], "it-IT");
    expect(detectLocale()).toBe("it");
  });

  test("a stored choice wins over detection and is normalised", () => {
    systemLanguages(["de-DE"]);
    localStorage.setItem("pelu.locale", "pt_PT");
    expect(initialLocale()).toBe("pt");
    localStorage.setItem("pelu.locale", "klingon");
    expect(initialLocale()).toBe("en");
  });

  test("a first start on an English-then-German system starts in German and stores it", async () => {
    systemLanguages(["en-US", "de-DE"]);
    const { runtime } = runtimeWith();
    await runtime.applyLocale();
    expect(runtime.locale()).toBe("de");
    expect(runtime.translate("common.signOut")).toBe("Abmelden");
    expect(localStorage.getItem("pelu.locale")).toBe("de");
    expect(document.documentElement.lang).toBe("de");
  });
});

describe("switching", () => {
  test("a catalogue that fails to load leaves English texts, 0% coverage, and is not fetched again", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const { runtime, loadOf } = runtimeWith({ fr: () => Promise.reject(new Error("chunk missing")) });
    await runtime.setLocale("fr");
    expect(runtime.locale()).toBe("fr");
    expect(localStorage.getItem("pelu.locale")).toBe("fr");
    expect(runtime.translate("common.signOut")).toBe("Sign out");
    expect(runtime.translate("sidebar.mailboxCount", { count: 1 })).toBe("1 mailbox");
    expect(await runtime.translationCoverage("fr")).toBe(0);
    expect(error).toHaveBeenCalledWith("the language catalogue did not load", expect.any(Error));
    await runtime.setLocale("en");
    await runtime.setLocale("fr");
    expect(loadOf("fr")).toHaveBeenCalledTimes(1);
  });

  test("of two quick switches the last one chosen stays, whichever load ends last", async () => {
    const german = deferred();
    const { runtime } = runtimeWith({ de: () => german.promise });
    const told: LocaleCode[] = [];
    runtime.onLocaleChange((code) => told.push(code));
    const first = runtime.setLocale("de");
    await runtime.setLocale("fr");
    german.resolve({ "common.signOut": "Abmelden" });
    await first;
    expect(runtime.locale()).toBe("fr");
    expect(runtime.translate("common.signOut")).toBe("Se déconnecter");
    expect(localStorage.getItem("pelu.locale")).toBe("fr");
    expect(told).toEqual(["fr"]);
  });

  test("switching back to English while another load is pending ends in English", async () => {
    const german = deferred();
    const { runtime } = runtimeWith({ de: () => german.promise });
    const first = runtime.setLocale("de");
    await runtime.setLocale("en");
    german.resolve({});
    await first;
    expect(runtime.locale()).toBe("en");
  });

  test("setLocale with the current code writes nothing and tells nobody", async () => {
    const { runtime } = runtimeWith();
    await runtime.setLocale("it");
    localStorage.removeItem("pelu.locale");
    const subscriber = vi.fn();
    runtime.onLocaleChange(subscriber);
    await runtime.setLocale("it");
    expect(subscriber).not.toHaveBeenCalled();
    expect(localStorage.getItem("pelu.locale")).toBeNull();
  });

  test("a removed subscriber is no longer told", async () => {
    const { runtime } = runtimeWith();
    const subscriber = vi.fn();
    const remove = runtime.onLocaleChange(subscriber);
    await runtime.setLocale("es");
    remove();
    await runtime.setLocale("ca");
    expect(subscriber).toHaveBeenCalledTimes(1);
  });
});

describe("translate", () => {
  test.each([
    ["en", 1, "1 mailbox"],
    ["en", 3, "3 mailboxes"],
    ["ru", 21, "21 ящик"],
    ["ru", 3, "3 ящика"],
    ["ru", 5, "5 ящиков"],
    ["ru", 1.5, "1.5 ящика"],
    ["hi", 1, "1 मेलबॉक्स"],
    ["ja", 1, "1 件のメールボックス"],
    ["de", 1, "1 Postfach"],
    ["de", 0, "0 Postfächer"],
  ] as const)("%s with count %d reads %j", async (code, count, text) => {
    const { runtime } = runtimeWith();
    await runtime.setLocale(code);
    expect(runtime.translate("sidebar.mailboxCount", { count })).toBe(text);
  });

  test("a language's missing plural form falls back to its own other form", async () => {
    const { runtime } = runtimeWith({
      de: () => Promise.resolve({ "sidebar.mailboxCount#other": "{count} Postfächer (other)" }),
    });
    await runtime.setLocale("de");
    expect(runtime.translate("sidebar.mailboxCount", { count: 1 })).toBe("1 Postfächer (other)");
  });

  test("placeholders are filled as plain text; unknown ones stay, extra parameters change nothing", async () => {
    const { runtime } = runtimeWith();
    expect(runtime.translate("sidebar.indexedOf", { address: "a@b.example", indexed: "$&", total: 40 })).toBe(
      "a@b.example — $& of 40 messages indexed",
    );
    expect(runtime.translate("sidebar.indexedOf", { address: "x", constructor: 1 })).toBe(
      "x — {indexed} of {total} messages indexed",
    );
    expect(runtime.translate("common.save", { name: "unused" })).toBe("Save");
  });

  test("a key no catalogue holds reads as the key, and an empty text falls back to English", async () => {
    const { runtime } = runtimeWith({ es: () => Promise.resolve({ "common.save": "" }) });
    await runtime.setLocale("es");
    expect(runtime.translate("no.such.key")).toBe("no.such.key");
    expect(runtime.translate("common.save")).toBe("Save");
    expect((await runtime.loadCatalogue("es"))["common.save"]).toBe("Save");
  });
});

test("coverage: English is 100 without loading; a full catalogue is 100; a partial one rounds", async () => {
  const { runtime, loadOf } = runtimeWith({
    it: () => Promise.resolve({ "common.save": "Salva", "common.cancel": "Annulla", "sidebar.mailboxCount#one": "x" }),
  });
  expect(await runtime.translationCoverage("en")).toBe(100);
  expect(loadOf("en")).not.toHaveBeenCalled();
  expect(await runtime.translationCoverage("ko")).toBe(100);
  expect(await runtime.translationCoverage("it")).toBe(1);
});
