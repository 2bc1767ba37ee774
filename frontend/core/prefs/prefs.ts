// Every setting this client keeps in local storage, with how its stored text reads back. Text that
// does not read back, and storage that cannot be reached, count as nothing stored: the setting then
// has its fallback, and a write that cannot be stored lasts for the page only. The readers are
// plain functions, so the first screen reads its settings without the schema library.

const invalid: unique symbol = Symbol("invalid");
type Read<T> = T | typeof invalid;

/** Between a stored text and its value: each way gives `invalid` for what it does not take. */
export interface SettingCodec<T> {
  decode(text: string): Read<T>;
  encode(value: T): Read<string>;
}

/** One stored setting: the storage key, the codec between the stored text and the value, and the value when nothing valid is stored. */
export interface StoredSetting<T, Fallback = T> {
  readonly key: string;
  readonly codec: SettingCodec<T>;
  readonly fallback: Fallback;
}

const setting = <T>(key: string, codec: SettingCodec<T>, fallback: NoInfer<T>): StoredSetting<T> => ({ key, codec, fallback });

/** A setting that is null when nothing valid is stored. */
const optionalSetting = <T>(key: string, codec: SettingCodec<T>): StoredSetting<T, null> => ({ key, codec, fallback: null });

/** A text that the check takes, stored as it is. */
const text = (check: (value: string) => boolean = () => true): SettingCodec<string> => ({
  decode: (stored) => (check(stored) ? stored : invalid),
  encode: (value) => (typeof value === "string" && check(value) ? value : invalid),
});

const oneOf = <T extends string>(...values: readonly T[]): SettingCodec<T> => {
  const known = (value: unknown): value is T => values.includes(value as T);
  return { decode: (stored) => (known(stored) ? stored : invalid), encode: (value) => (known(value) ? value : invalid) };
};

/** Two texts for on and off; with `strict`, any other text is invalid, else it reads as off. */
const onOff = (on: string, off: string, strict: boolean): SettingCodec<boolean> => ({
  decode: (stored) => (stored === on ? true : !strict || stored === off ? false : invalid),
  encode: (value) => (typeof value === "boolean" ? (value ? on : off) : invalid),
});

/** "1" is on, any other text off. */
const flag = onOff("1", "0", false);

const numberText = (check: (value: number) => boolean): SettingCodec<number> => {
  const takes = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value) && check(value);
  return {
    decode: (stored) => {
      const value = Number(stored);
      return takes(value) ? value : invalid;
    },
    encode: (value) => (takes(value) ? String(value) : invalid),
  };
};

const jsonText = <T>(read: (value: unknown) => Read<T>): SettingCodec<T> => ({
  decode(stored) {
    try {
      return read(JSON.parse(stored));
    } catch {
      return invalid;
    }
  },
  encode: (value) => (read(value) === invalid ? invalid : JSON.stringify(value)),
});

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** Numbers by name; an entry that is not a number is left out. */
const numbersByName = (value: unknown): Read<Record<string, number>> => {
  if (!isRecord(value)) return invalid;
  const numbers: Record<string, number> = {};
  for (const [name, entry] of Object.entries(value)) if (typeof entry === "number") numbers[name] = entry;
  return numbers;
};

const texts = (value: unknown): Read<string[]> =>
  Array.isArray(value) && value.every((entry) => typeof entry === "string") ? (value as string[]) : invalid;

export const ZOOM_RANGE = { min: 0.7, max: 1.5 } as const;

export const storedSettings = {
  theme: setting("pelu.theme", oneOf("dark", "light"), "light"),
  zoom: setting("pelu.zoom", numberText((zoom) => zoom >= ZOOM_RANGE.min && zoom <= ZOOM_RANGE.max), 1),
  /** The language chosen; without one the system's languages decide. */
  locale: optionalSetting("pelu.locale", text()),
  shortcutPreset: setting("pelu.shortcut_preset", oneOf("pelu", "gmail", "outlook"), "pelu"),
  /** Pane widths in px by pane name; a width that does not read back is left out. */
  paneWidths: setting("pelu.panes", jsonText(numbersByName), {}),
  railOpen: setting("pelu.rail", onOff("open", "closed", true), true),
  /** The Business sidebar's collapsed sections, by category; shared by every organisation and window. */
  businessCollapsed: setting("zarim.business.collapsed", jsonText(texts), []),
  referenceLayout: setting("pelu.references.view", oneOf("grid", "list"), "grid"),
  getStartedDismissed: setting("pelu.getstarted.dismissed", flag, false),
  notifyNewMail: setting("pelu.pref.notify_new_mail", flag, true),
  /** The one update version the user chose to skip. */
  skippedUpdate: optionalSetting("pelu.update.skipped", text()),
  activeOrganization: optionalSetting("pelu.active_org", text((id) => id.length > 0)),
  /** When the server last confirmed the session, in ms since the epoch. */
  lastValidated: optionalSetting("pelu.last_validated", numberText((at) => at > 0)),
} as const;

/** The stored value, else the setting's fallback. */
export function readSetting<T, Fallback>(setting: StoredSetting<T, Fallback>): T | Fallback {
  let text: string | null;
  try {
    text = localStorage.getItem(setting.key);
  } catch {
    return setting.fallback;
  }
  if (text === null) return setting.fallback;
  const read = setting.codec.decode(text);
  return read === invalid ? setting.fallback : read;
}

/** Stores the value; one the codec does not take is not stored. */
export function writeSetting<T>(setting: StoredSetting<T, unknown>, value: T): void {
  const stored = setting.codec.encode(value);
  if (stored === invalid) return;
  try {
    localStorage.setItem(setting.key, stored);
  } catch {
    // The value still holds for this page.
  }
}

export function clearSetting(setting: StoredSetting<unknown, unknown>): void {
  try {
    localStorage.removeItem(setting.key);
  } catch {
    // Nothing stored could be read back either.
  }
}
