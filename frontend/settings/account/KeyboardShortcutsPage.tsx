import { SettingsCardGrid, SettingsDetailHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { formatShortcut, shortcutActions, type ShortcutPreset } from "../../shell/shortcuts/index.js";
import { ShortcutSchemePicker } from "./ShortcutSchemePicker.js";

const actionGroups = ["Navigate", "Message", "Work", "Application"] as const;

/** Every shortcut of the scheme in force, by group. */
export function KeyboardShortcutsPage(props: {
  onBack: () => void;
  scheme: ShortcutPreset;
  onSchemeChange: (scheme: ShortcutPreset) => void;
}) {
  const schemeName = props.scheme === "pelu" ? "Zarim" : props.scheme;
  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={props.onBack}
        parent="My preferences"
        title="Keyboard"
        sub={`Every shortcut, in the ${schemeName} scheme.`}
      />
      <ShortcutSchemePicker scheme={props.scheme} onChange={props.onSchemeChange} />
      <SettingsCardGrid min={280}>
        {actionGroups.map((group) => (
          <SettingsPanel key={group} title={group} icon="command">
            <ul className="set-shortcuts">
              {shortcutActions
                .filter((action) => action.group === group)
                .map((action) => (
                  <li key={action.id}>
                    <span>{action.label}</span>
                    <kbd>{formatShortcut(action.id, props.scheme)}</kbd>
                  </li>
                ))}
            </ul>
          </SettingsPanel>
        ))}
      </SettingsCardGrid>
    </div>
  );
}
