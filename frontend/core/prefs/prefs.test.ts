import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { clearSetting, readSetting, storedSettings, writeSetting, type StoredSetting } from "./prefs.js";

type SettingName = keyof typeof storedSettings;

beforeEach(() => localStorage.clear());
afterEach(() => vi.unstubAllGlobals());

describe("reading", () => {
  test.each<[SettingName, string | null, unknown]>([
    ["referenceLayout", "list", "list"],
    ["referenceLayout", "grid", "grid"],
    ["referenceLayout", "rows", "grid"],
    ["referenceLayout", "List", "grid"],
    ["referenceLayout", null, "grid"],
    ["theme", "DARK", "light"],
    ["shortcutPreset", "vim", "pelu"],
    ["locale", "pt_BR", "pt_BR"],
    ["activeOrganization", "", null],
    ["lastValidated", "1750000000000", 1_750_000_000_000],
    ["lastValidated", "0", null],
    ["lastValidated", "soon", null],
    ["lastValidated", "", null],
    ["getStartedDismissed", "yes", false],
    ["paneWidths", '{"list":300,"sidebar":"wide","mailRail":null}', { list: 300, sidebar: undefined, mailRail: undefined }],
    ["paneWidths", "[300]", {}],
    ["paneWidths", "{not json", {}],
    ["businessCollapsed", '["FINANCE","GONE"]', ["FINANCE", "GONE"]],
    ["businessCollapsed", '{"FINANCE":true}', []],
    ["businessCollapsed", "FINANCE", []],
  ])("%s stored as %j reads as %j", (name, text, value) => {
    const setting = storedSettings[name] as StoredSetting<unknown, unknown>;
    if (text !== null) localStorage.setItem(setting.key, text);
    expect(readSetting(setting)).toEqual(value);
  });
});

describe("writing", () => {
  test.each<[SettingName, unknown, string]>([
    ["theme", "dark", "dark"],
    ["zoom", 1.2, "1.2"],
    ["locale", "de", "de"],
    ["shortcutPreset", "outlook", "outlook"],
    ["paneWidths", { list: 300 }, '{"list":300}'],
    ["railOpen", false, "closed"],
    ["businessCollapsed", ["SYSTEM", "FINANCE"], '["SYSTEM","FINANCE"]'],
    ["referenceLayout", "list", "list"],
    ["getStartedDismissed", true, "1"],
    ["notifyNewMail", false, "0"],
    ["skippedUpdate", "0.3.0", "0.3.0"],
    ["activeOrganization", "org-7", "org-7"],
    ["lastValidated", 1_750_000_000_000, "1750000000000"],
  ])("%s keeps %j as %j and reads it back", (name, value, text) => {
    const setting = storedSettings[name] as StoredSetting<unknown, unknown>;
    writeSetting(setting, value);
    expect([localStorage.getItem(setting.key), readSetting(setting)]).toEqual([text, value]);
  });

  test("a value the setting does not take leaves the stored one as it was", () => {
    writeSetting(storedSettings.zoom, 1.3);
    writeSetting(storedSettings.zoom, 4);
    expect(localStorage.getItem(storedSettings.zoom.key)).toBe("1.3");
  });

  test("clearing brings back the fallback", () => {
    writeSetting(storedSettings.railOpen, false);
    clearSetting(storedSettings.railOpen);
    expect([localStorage.getItem("pelu.rail"), readSetting(storedSettings.railOpen)]).toEqual([null, true]);
  });
});

test("storage that cannot be reached reads as the fallbacks and takes writes without failing", () => {
  const denied = () => {
    throw new DOMException("denied", "SecurityError");
  };
  vi.stubGlobal("localStorage", { getItem: denied, setItem: denied, removeItem: denied });
  expect([readSetting(storedSettings.theme), readSetting(storedSettings.notifyNewMail), readSetting(storedSettings.locale)]).toEqual([
    "light",
    true,
    null,
  ]);
  expect(() => writeSetting(storedSettings.theme, "dark")).not.toThrow();
  expect(() => clearSetting(storedSettings.activeOrganization)).not.toThrow();
});

test("every setting has a key of its own", () => {
  const keys = Object.values(storedSettings).map((setting) => setting.key);
  expect(new Set(keys).size).toBe(keys.length);
});
