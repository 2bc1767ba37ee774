import { useState } from "react";
import { useThemeControl } from "../../core/appearance/useThemeControl.js";
import { currentLocale, getTranslator, languages, setLocale, translationCoverage, type LocaleCode } from "../../core/i18n/index.js";
import { getShortcutPreset, setShortcutPreset, type ShortcutPreset } from "../../shell/shortcuts/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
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

/** The translated share of the current language; null until known for that language. */
function useCoverage(locale: LocaleCode): number | null {
  const coverage = useRead(() => translationCoverage(locale), [locale]);
  return coverage.loading ? null : (coverage.data ?? null);
}

/** The signed-in user's theme, language, time zone and keyboard scheme. */
export function PreferencesPage({ focus }: { focus: string | null }) {
  const t = getTranslator();
  const locale = currentLocale();
  const coverage = useCoverage(locale);
  const { theme, setTheme } = useThemeControl();
  const [scheme, setScheme] = useState<ShortcutPreset>(getShortcutPreset);
  // The user's own record; none while it loads and when it failed to load.
  const me = useRead((api) => api.settingsOverview().then((overview) => overview.me ?? null), [], { failure: { empty: null } }).data ?? null;
  const write = useWrite();
  const busy = write.running !== null;
  const detail = useDetailPage(focus, SHORTCUTS_DETAIL);

  const chooseScheme = (next: ShortcutPreset) => {
    setShortcutPreset(next);
    setScheme(next);
  };

  // A language that could not be applied or saved gives way to the one before, without a message.
  const chooseLanguage = (code: LocaleCode) =>
    write.run(true, async (api) => {
      const before = locale;
      try {
        await setLocale(code);
        await api.saveSettingsPreferences({ locale: code });
      } catch (failure) {
        await setLocale(before).catch(() => undefined);
        throw failure;
      }
    });

  // A failed save of the zone goes to the window's notices; the list goes on showing the stored zone.
  const chooseTimeZone = (timeZone: string) => write.run(true, (api) => api.saveSettingsPreferences({ timeZone }), { notice: true });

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
