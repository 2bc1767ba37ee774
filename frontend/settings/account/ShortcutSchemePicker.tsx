import { SettingsOptionCards } from "../../styles/settings/SettingsKit.js";
import type { ShortcutPreset } from "../../shell/shortcuts/index.js";

export const shortcutSchemes: readonly { value: ShortcutPreset; label: string; body: string }[] = [
  { value: "pelu", label: "Zarim", body: "The scheme designed for this product." },
  { value: "gmail", label: "Gmail", body: "What your hands do already, if you came from Gmail." },
  { value: "outlook", label: "Outlook", body: "Outlook’s keys, for the same reason." },
];

/** The three keyboard schemes; the page holding it owns the scheme in force, so its lists follow a choice. */
export function ShortcutSchemePicker({ scheme, onChange }: { scheme: ShortcutPreset; onChange: (scheme: ShortcutPreset) => void }) {
  return <SettingsOptionCards value={scheme} options={shortcutSchemes} onChange={onChange} />;
}
