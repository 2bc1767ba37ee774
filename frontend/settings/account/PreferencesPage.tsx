import { useEffect, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { useThemeControl } from "../../core/appearance/useThemeControl.js";
import type { SettingsOverview } from "../../core/contract/index.js";
import { currentLocale, getTranslator, languages, setLocale, translationCoverage, type LocaleCode } from "../../core/i18n/index.js";
import { getShortcutPreset, setShortcutPreset, type ShortcutPreset } from "../../shell/shortcuts/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import {
  SettingsOptionCards,
  SettingsPageHead,
  SettingsPanel,
  SettingsTargetCard,
} from "../../styles/settings/SettingsKit.js";
import { KeyboardShortcutsPage } from "./KeyboardShortcutsPage.js";
import { ShortcutSchemePicker } from "./ShortcutSchemePicker.js";
import { ThemePreview } from "./ThemePreview.js";
import { useDetailPage } from "./useDetailPage.js";

export const SHORTCUTS_DETAIL = "preferences/shortcuts";
export const timeZones = ["UTC", "Europe/Madrid", "Europe/London", "Europe/Lisbon", "Europe/Paris"] as const;

type Me = NonNullable<SettingsOverview["me"]>;

const loadMe = (): Promise<Me | null> => apiClient.settingsOverview().then((overview) => overview.me ?? null);

/** The translated share of the current language; null until known, and an answer for an older language is dropped. */
function useCoverage(locale: LocaleCode): number | null {
  const [coverage, setCoverage] = useState<{ locale: LocaleCode; percent: number } | null>(null);
  useEffect(() => {
    let live = true;
    void translationCoverage(locale).then((percent) => {
      if (live) setCoverage({ locale, percent });
    });
    return () => {
      live = false;
    };
  }, [locale]);
  return coverage?.locale === locale ? coverage.percent : null;
}

/** The signed-in user's theme, language, time zone and keyboard scheme. */
export function PreferencesPage({ focus }: { focus: string | null }) {
  const t = getTranslator();
  const locale = currentLocale();
  const coverage = useCoverage(locale);
  const { theme, setTheme } = useThemeControl();
  const [scheme, setScheme] = useState<ShortcutPreset>(getShortcutPreset);
  const [me, setMe] = useState<Me | null>(null);
  const [busy, setBusy] = useState(false);
  const detail = useDetailPage(focus, SHORTCUTS_DETAIL);

  useEffect(() => {
    let live = true;
    loadMe().then(
      (loaded) => live && setMe(loaded),
      () => live && setMe(null),
    );
    return () => {
      live = false;
    };
  }, []);

  const chooseScheme = (next: ShortcutPreset) => {
    setShortcutPreset(next);
    setScheme(next);
  };

  async function chooseLanguage(code: LocaleCode) {
    const before = locale;
    setBusy(true);
    try {
      await setLocale(code);
      await apiClient.saveSettingsPreferences({ locale: code });
      setMe(await loadMe());
    } catch {
      await setLocale(before).catch(() => undefined);
    } finally {
      setBusy(false);
    }
  }

  async function chooseTimeZone(timeZone: string) {
    setBusy(true);
    try {
      await apiClient.saveSettingsPreferences({ timeZone });
      setMe(await loadMe());
    } finally {
      setBusy(false);
    }
  }

  if (detail.open) return <KeyboardShortcutsPage onBack={detail.close} scheme={scheme} onSchemeChange={chooseScheme} />;

  const coverageText =
    coverage === null ? null : coverage >= 100 ? t("settings.language.coverageFull") : t("settings.language.coverage", { percent: coverage });
  return (
    <div className="set-page">
      <SettingsPageHead
        icon="sun"
        title={t("settings.preferences.title")}
        sub={me ? t("settings.preferences.subSigned", { username: me.username }) : t("settings.preferences.sub")}
      />
      <SettingsPanel title={t("settings.theme.title")} icon="sun" blurb={t("settings.theme.blurb")}>
        <SettingsOptionCards
          value={theme}
          onChange={setTheme}
          options={[
            { value: "light", label: t("settings.theme.light"), icon: "sun", body: t("settings.theme.lightBody"), preview: <ThemePreview mode="light" /> },
            { value: "dark", label: t("settings.theme.dark"), icon: "moon", body: t("settings.theme.darkBody"), preview: <ThemePreview mode="dark" /> },
          ]}
        />
      </SettingsPanel>
      <SettingsPanel title={t("settings.language.title")} icon="type" blurb={t("settings.language.blurb")}>
        <SettingsOptionCards
          value={locale}
          disabled={busy}
          onChange={(code) => void chooseLanguage(code)}
          options={languages.map((language) => ({ value: language.code, label: language.native, body: t(`lang.${language.code}`) }))}
        />
        <p className="lang-note">
          <Icon name="alert" size={13} /> {t("settings.language.machineWarning")}
          {locale !== "en" && coverageText !== null && (
            <>
              {" "}
              <em>{coverageText}</em>
            </>
          )}
        </p>
      </SettingsPanel>
      <SettingsPanel title={t("settings.timezone.title")} icon="clock" blurb={t("settings.timezone.blurb")}>
        <label className="field">
          <span>{t("settings.timezone.zone")}</span>
          <select
            value={me?.timeZone ?? "UTC"}
            disabled={busy || me === null}
            onChange={(event) => void chooseTimeZone(event.target.value)}
          >
            {timeZones.map((zone) => (
              <option key={zone} value={zone}>
                {zone}
              </option>
            ))}
          </select>
        </label>
        <p className="muted small">{t("settings.timezone.note")}</p>
      </SettingsPanel>
      <SettingsPanel
        title="Keyboard"
        icon="command"
        blurb="Muscle memory is the most common reason a new mail client gets abandoned. Pick the scheme your hands already know."
        action={
          <button type="button" className="btn-ghost" onClick={detail.show}>
            All shortcuts
          </button>
        }
      >
        <ShortcutSchemePicker scheme={scheme} onChange={chooseScheme} />
      </SettingsPanel>
      <SettingsTargetCard
        icon="inbox"
        title="Start page and defaults"
        body="Which screen Zarim opens on, which mailbox is selected first, and which view of your tasks you land in."
        meanwhile="Zarim opens on Home, with the mailbox you used last."
      />
    </div>
  );
}
