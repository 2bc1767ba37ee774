import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

// Settings frame and pages' own pieces, and the mailbox connection dialog.
export function SettingsFrameFixture() {
  return (
    <>
      <Section title="Frame">
        <div id="s-view" className="settings-view" style={{ height: 260, width: 900 }}>
          <nav id="s-nav" className="settings-nav">
            <h1 id="s-title" className="settings-title">
              Settings
            </h1>
            <input id="s-search" className="settings-search" placeholder="Search settings" />
            <div className="settings-group">
              <span id="s-group-label" className="settings-group-label">
                Workspace
              </span>
              <ul>
                <li>
                  <button className="nav-entry is-active">
                    <Icon name="users" size={15} /> Members
                  </button>
                </li>
              </ul>
            </div>
          </nav>
          <main id="s-body" className="settings-body">
            <section className="settings-section">
              <h1 id="s-section-title">Members</h1>
              <p>Everyone who works in this workspace.</p>
              <div className="member-form-row">
                <label id="s-member-field" className="field">
                  <span>Name</span>
                  <input />
                </label>
                <label className="field">
                  <span>Address</span>
                  <input />
                </label>
              </div>
              <div className="credential-handout">
                <dl>
                  <dt>Sign-in name</dt>
                  <dd id="s-credential">mira@northwind.example</dd>
                </dl>
              </div>
            </section>
          </main>
        </div>
      </Section>
      <Section title="Pieces">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div style={{ width: 420 }}>
            <div id="s-live" className="support-live">
              <div className="support-live-row">
                Live session <button className="btn-secondary">End</button>
              </div>
              <div id="s-live-row-2" className="support-live-row">
                Screen shared <button className="btn-secondary">Stop</button>
              </div>
            </div>
            <label className="toggle-row">
              <input id="s-toggle-box" type="checkbox" />
              <span>
                <strong>Send crash reports</strong>
                <span className="muted small">Helps us fix problems</span>
              </span>
            </label>
            <div className="diagnostics">
              <span id="s-diag-ok" className="is-ok">
                <Icon name="check" size={12} /> Connected
              </span>
            </div>
            <ul className="capability-list">
              <li id="s-capability">mail.read</li>
              <li>mail.send</li>
            </ul>
          </div>
          <div style={{ width: 420 }}>
            <ol className="rule-list">
              <li id="s-rule-on" className="is-on">
                <div className="rule-head">
                  <span id="s-rule-order" className="rule-order">
                    1
                  </span>
                  <span className="rule-title">Invoices to finance</span>
                </div>
                <div id="s-rule-actions" className="rule-actions">
                  <button className="link-button">Test</button>
                </div>
              </li>
              <li id="s-rule-off">
                <div className="rule-head">
                  <span className="rule-order">2</span>
                  <span className="rule-title">Newsletters</span>
                </div>
              </li>
            </ol>
            <div className="signature-list">
              <div className="signature-card">
                <header>
                  <strong>Default</strong>
                </header>
                <div className="signature-preview">Mira Holm · Northwind</div>
              </div>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Mailbox connection">
        <div className="provider-cards" style={{ width: 460 }}>
          <button id="s-provider" className="provider-card">
            <span id="s-provider-mark" className="provider-mark">
              G
            </span>
            <span className="provider-text">
              <strong>Hosted mail</strong>
              <span className="muted small">Sign in with the provider</span>
            </span>
          </button>
          <button id="s-provider-off" className="provider-card" disabled>
            <span className="provider-mark">X</span>
            <span className="provider-text">
              <strong>Unavailable</strong>
            </span>
          </button>
        </div>
        <fieldset id="s-server" className="server-group" style={{ width: 460 }}>
          <legend>Incoming server</legend>
          <input placeholder="imap.example.com" />
        </fieldset>
        <fieldset className="ai-window-fieldset" style={{ width: 460, border: 0, padding: 0 }}>
          <label id="s-ai-window" className="radio-row">
            <input type="radio" name="s-window" defaultChecked />
            <span>30 days</span>
            <span className="muted small">The last month of mail</span>
          </label>
        </fieldset>
      </Section>
    </>
  );
}
