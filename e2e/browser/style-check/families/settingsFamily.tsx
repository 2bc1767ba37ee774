import { Icon } from "../../../../frontend/styles/icons/Icon";
import {
  SettingsBadge,
  SettingsDetailHead,
  SettingsDot,
  SettingsMeter,
  SettingsOptionCards,
  SettingsPageHead,
  SettingsPanel,
  SettingsRow,
  SettingsTargetCard,
  SettingsTile,
  SettingsTiles,
  SettingsToggleCard,
} from "../../../../frontend/styles/settings/SettingsKit";
import { Section } from "../Section";

const ignore = () => undefined;

function ThemePreview({ theme }: { theme: "light" | "dark" }) {
  return (
    <span id={`t-preview-${theme}`} className={`set-theme-preview is-${theme}`}>
      <span className="set-theme-rail" />
      <span className="set-theme-body">
        <span className="set-theme-line is-wide" />
        <span className="set-theme-line" />
        <span className="set-theme-line is-short" />
      </span>
    </span>
  );
}

// The settings family, drawn by the settings kit where it has a component.
export function SettingsFamilyFixture() {
  return (
    <>
      <Section title="Page frame and tiles">
        <div id="t-page" className="set-page">
          <button id="t-settings-back" className="settings-back">
            <Icon name="chevronLeft" size={14} /> Settings
          </button>
          <SettingsPageHead icon="settings" title="Workspace" sub="How your team works" actions={<button className="btn-primary">Save</button>} />
          <SettingsDetailHead onBack={ignore} parent="Members" title="Mira Holm" sub="Member since March" />
          <div id="t-tiles">
            <SettingsTiles>
              <SettingsTile value="12" label="Mailboxes" icon="inbox" tone="ok" onClick={ignore} />
              <SettingsTile value="3" label="Pending" icon="clock" tone="warn" hint="awaiting review" />
              <SettingsTile value="1" label="Plain" icon="info" tone="neutral" />
              <SettingsTile value="8" label="AI" icon="sparkles" tone="ai" />
            </SettingsTiles>
          </div>
        </div>
      </Section>
      <Section title="Panels, rows, badges and meters">
        <div id="t-panel-wrap" style={{ width: 640 }}>
          <SettingsPanel
            icon="bell"
            title="Notifications"
            badge={<SettingsBadge tone="bad">2 failing</SettingsBadge>}
            blurb="Where we tell you"
            action={<button className="btn-secondary">Edit</button>}
          >
            <div className="set-rows">
              <SettingsRow onClick={ignore}>
                <span className="set-row-icon">
                  <Icon name="mail" size={14} />
                </span>
                <span className="set-row-text">
                  <strong>Email</strong>
                </span>
              </SettingsRow>
              <SettingsRow tone="warn">Warned row</SettingsRow>
              <SettingsRow tone="ok">Good row</SettingsRow>
            </div>
            <div className="set-row-line">First line</div>
            <div id="t-row-line-last" className="set-row-line">
              Last line
            </div>
            <div className="check-row">
              <SettingsBadge>Neutral</SettingsBadge>
              <SettingsBadge tone="ai">AI</SettingsBadge>
              <SettingsDot tone="ok" />
              <SettingsDot />
              <span className="set-flag tone-ok" id="t-flag-ok">
                Fine
              </span>
              <span className="set-flag tone-bad" id="t-flag-bad">
                Broken
              </span>
              <span className="set-status tone-ai" id="t-status-ai">
                Learning
              </span>
            </div>
            <SettingsMeter percent={82} label="Used" right="8.2 GB of 10 GB" />
            <SettingsMeter percent={40} tone="neutral" label="Neutral" />
            <SettingsMeter
              segments={[
                { percent: 40, tone: "accent", label: "Mail" },
                { percent: 25, tone: "ai", label: "Files" },
              ]}
            />
          </SettingsPanel>
        </div>
      </Section>
      <Section title="Controls">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div id="t-toggles" style={{ width: 320, display: "flex", flexDirection: "column", gap: 8 }}>
            <SettingsToggleCard icon="bell" title="Daily digest" body="Each morning" checked onChange={ignore} />
            <SettingsToggleCard icon="lock" title="Locked on" checked disabled onChange={ignore} />
            <SettingsToggleCard icon="moon" title="Off" checked={false} onChange={ignore} />
          </div>
          <div id="t-options" style={{ width: 420 }}>
            <SettingsOptionCards
              value="dark"
              options={[
                { value: "light", label: "Light", preview: <ThemePreview theme="light" /> },
                { value: "dark", label: "Dark", preview: <ThemePreview theme="dark" /> },
              ]}
              onChange={ignore}
            />
          </div>
        </div>
        <div className="set-chip-row">
          <button id="t-chip" className="set-chip">
            All
          </button>
          <button id="t-chip-active" className="set-chip is-active">
            Mine
          </button>
          <span id="t-chip-static" className="set-chip is-static">
            Fixed
          </span>
        </div>
        <div className="check-row">
          <div className="set-segment">
            <button id="t-segment-active" className="is-active">
              Day
            </button>
            <button>Week</button>
          </div>
          <div className="set-levels">
            <button id="t-level-ok" className="set-level is-active tone-ok">
              Full
            </button>
            <button id="t-level-neutral" className="set-level is-active tone-neutral">
              Read
            </button>
            <button id="t-level" className="set-level">
              None
            </button>
          </div>
          <input id="t-search" className="set-search" placeholder="Search" />
        </div>
      </Section>
      <Section title="People, mail and content">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div className="set-people" style={{ width: 520 }}>
            <button id="t-person" className="set-person">
              <span className="set-person-main">
                <span className="set-person-name">
                  <strong>Mira Holm</strong>
                </span>
              </span>
              <span id="t-person-ai" className="set-person-ai">
                <SettingsMeter percent={30} />
              </span>
            </button>
          </div>
          <div id="t-team" className="set-team" style={{ width: 300 }}>
            <header>
              <h3>Support</h3>
            </header>
            <div className="set-team-faces">
              <span className="avatar" style={{ width: 26, height: 26, background: "#7c5cd6" }}>
                MH
              </span>
              <span id="t-face-2" className="avatar" style={{ width: 26, height: 26, background: "#189a58" }}>
                JB
              </span>
              <span className="set-team-more">+3</span>
            </div>
          </div>
        </div>
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div id="t-mailbox" className="set-mailbox tone-bad" style={{ width: 520 }}>
            <header>
              <div className="set-mailbox-name">
                <strong>support@example.com</strong>
              </div>
            </header>
            <dl id="t-facts" className="set-mailbox-facts">
              {["Messages", "Folders", "Last sync", "AI window"].map((label) => (
                <div key={label}>
                  <dt>{label}</dt>
                  <dd>12</dd>
                </div>
              ))}
            </dl>
            <span className="set-mailbox-error">The password was refused.</span>
          </div>
          <div className="set-signature" style={{ width: 300 }}>
            <header>
              <strong>Default</strong>
            </header>
            <div id="t-signature-preview" className="set-signature-preview">
              <p>Mira Holm</p>
              <p>Northwind Ltd</p>
              <p>Harbour Road 4</p>
              <p>1234 Port Town</p>
              <p>+00 123 456 789</p>
              <p>A line that does not fit</p>
            </div>
          </div>
        </div>
        <div className="set-tree" style={{ width: 300 }}>
          <ul id="t-tree-0" className="set-tree-level depth-0">
            <li id="t-tree-0-item">
              <span className="set-tree-node">Northwind</span>
              <ul id="t-tree-1" className="set-tree-level depth-1">
                <li id="t-tree-1-item">
                  <span className="set-tree-node">
                    Sales <span className="muted small">4</span>
                  </span>
                </li>
              </ul>
            </li>
          </ul>
        </div>
        <div id="t-rule" className="set-rule is-on" style={{ width: 360 }}>
          <header>
            <strong>Invoices</strong>
          </header>
          <span className="set-rule-label">Then</span>
          <ul className="set-rule-then">
            <li>
              <Icon name="folder" size={12} /> Move to Finance
            </li>
          </ul>
        </div>
        <div style={{ width: 560 }}>
          <SettingsTargetCard icon="zap" title="Automatic filing" body="Coming later" meanwhile="Use mail rules" tag="Planned" />
        </div>
      </Section>
      <Section title="Settings pages">
        <div id="t-notice-preview" className="notice-preview" style={{ width: 520 }}>
          <strong>Office closed</strong>
          <p>{"We are closed on Friday.\nBack on Monday."}</p>
        </div>
        <textarea id="t-notice-editor" className="notice-editor" style={{ width: 520 }} defaultValue="We are closed." />
        <div id="t-consent" className="telemetry-consent" style={{ width: 520 }}>
          <h3>Help us improve</h3>
          <p>Send anonymous usage figures.</p>
        </div>
        <div id="t-lang-note" className="lang-note" style={{ width: 520 }}>
          <Icon name="info" size={14} />
          <span>
            Some texts stay in <strong>English</strong> for now.
          </span>
        </div>
      </Section>
    </>
  );
}
