import { z } from "zod";

// Every setting this client keeps in local storage, with how its stored text reads back. Text that
// does not read back, and storage that cannot be reached, count as nothing stored: the setting then
// has its fallback, and a write that cannot be stored lasts for the page only.

/** One stored setting: the storage key, the schema between the stored text and the value, and the value when nothing valid is stored. */
export interface StoredSetting<T, Fallback = T> {
  readonly key: string;
  readonly schema: z.ZodType<T, string>;
  readonly fallback: Fallback;
}

const setting = <T>(key: string, schema: z.ZodType<T, string>, fallback: NoInfer<T>): StoredSetting<T> => ({ key, schema, fallback });

/** A setting that is null when nothing valid is stored. */
const optionalSetting = <T>(key: string, schema: z.ZodType<T, string>): StoredSetting<T, null> => ({ key, schema, fallback: null });

/** "1" is on, any other text off. */
const flag = z.codec(z.string(), z.boolean(), { decode: (text) => text === "1", encode: (on) => (on ? "1" : "0") });

const numberText = (schema: z.ZodNumber) => z.codec(z.string(), schema, { decode: Number, encode: String });

const jsonText = <T>(schema: z.ZodType<T>) =>
  z.codec(z.string(), schema, {
    decode(text, context) {
      try {
        return JSON.parse(text) as unknown;
      } catch {
        context.issues.push({ code: "custom", input: text, message: "not JSON" });
        return z.NEVER;
      }
    },
    encode: (value) => JSON.stringify(value),
  });

export const ZOOM_RANGE = { min: 0.7, max: 1.5 } as const;

export const storedSettings = {
  theme: setting("pelu.theme", z.enum(["dark", "light"]), "light"),
  zoom: setting("pelu.zoom", numberText(z.number().min(ZOOM_RANGE.min).max(ZOOM_RANGE.max)), 1),
  /** The language chosen; without one the system's languages decide. */
  locale: optionalSetting("pelu.locale", z.string()),
  shortcutPreset: setting("pelu.shortcut_preset", z.enum(["pelu", "gmail", "outlook"]), "pelu"),
  /** Pane widths in px by pane name; a width that does not read back is left out. */
  paneWidths: setting("pelu.panes", jsonText(z.record(z.string(), z.number().optional().catch(undefined))), {}),
  railOpen: setting(
    "pelu.rail",
    z.codec(z.enum(["open", "closed"]), z.boolean(), { decode: (text) => text === "open", encode: (open) => (open ? "open" : "closed") }),
    true,
  ),
  /** The Business sidebar's collapsed sections, by category; shared by every organisation and window. */
  businessCollapsed: setting("zarim.business.collapsed", jsonText(z.array(z.string())), []),
  referenceLayout: setting("pelu.references.view", z.enum(["grid", "list"]), "grid"),
  getStartedDismissed: setting("pelu.getstarted.dismissed", flag, false),
  notifyNewMail: setting("pelu.pref.notify_new_mail", flag, true),
  /** The one update version the user chose to skip. */
  skippedUpdate: optionalSetting("pelu.update.skipped", z.string()),
  activeOrganization: optionalSetting("pelu.active_org", z.string().min(1)),
  /** When the server last confirmed the session, in ms since the epoch. */
  lastValidated: optionalSetting("pelu.last_validated", numberText(z.number().positive())),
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
  const read = setting.schema.safeDecode(text);
  return read.success ? read.data : setting.fallback;
}

/** Stores the value; one the schema does not take is not stored. */
export function writeSetting<T>(setting: StoredSetting<T, unknown>, value: T): void {
  const text = setting.schema.safeEncode(value);
  if (!text.success) return;
  try {
    localStorage.setItem(setting.key, text.data);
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
