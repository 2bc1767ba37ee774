import type { CSSProperties } from "react";
import { createRoot } from "react-dom/client";
import "../../../frontend/styles/index";
import "../../../frontend/styles/sheets/documents";
import "../../../frontend/styles/sheets/settings";
import "../../../frontend/styles/sheets/business";
import "../../../frontend/styles/sheets/references";
import { Icon } from "../../../frontend/styles/icons/Icon";
import { iconNames } from "../../../frontend/styles/icons/iconSet";
import { fixtures } from "./families/fixtures";
import { Section } from "./Section";
import {
  SettingsBadge,
  SettingsMeter,
  SettingsOptionCards,
  SettingsPageHead,
  SettingsPanel,
  SettingsRow,
  SettingsTile,
  SettingsTiles,
  SettingsToggleCard,
} from "../../../frontend/styles/settings/SettingsKit";

// Samples of the style classes, each with an id the style check reads.

const ignore = () => undefined;

function Controls() {
  return (
    <Section title="Controls">
      <h1 id="c-h1">A first-level heading</h1>
      <div className="check-row">
        <button id="c-primary" className="btn-primary">
          <Icon name="send" size={14} /> Send
        </button>
        <button id="c-primary-disabled" className="btn-primary" disabled>
          Disabled
        </button>
        <button id="c-secondary" className="btn-secondary">
          Secondary
        </button>
        <button id="c-ghost" className="btn-ghost">
          Ghost
        </button>
        <button id="c-ghost-danger" className="btn-ghost is-danger">
          Delete
        </button>
        <button id="c-ghost-on" className="btn-ghost is-on btn-sm">
          On
        </button>
        <button id="c-danger" className="btn-secondary btn-danger">
          Remove
        </button>
        <button id="c-link" className="link-button">
          Link button
        </button>
        <button id="c-icon-on" className="icon-button is-on">
          <Icon name="star" size={15} />
        </button>
        <kbd id="c-kbd">Ctrl</kbd>
        <span id="c-count" className="count">
          12
        </span>
      </div>
      <div className="check-row">
        <input id="c-input" placeholder="Search" />
        <select id="c-select" defaultValue="b">
          <option value="a">Alpha</option>
          <option value="b">Beta</option>
        </select>
      </div>
      <div className="check-row">
        <label id="c-field" className="field">
          <span>Subject</span>
          <input defaultValue="Quarterly report" />
          <span className="small">Shown to every recipient</span>
        </label>
        <label id="c-prefilled" className="field is-prefilled">
          <span>Amount</span>
          <input defaultValue="120.00" />
        </label>
      </div>
      <div>
        <label id="c-radio-on" className="radio-row">
          <input type="radio" name="check-radio" defaultChecked />
          <span>
            Chosen<span>The explanation</span>
          </span>
        </label>
        <label id="c-radio-off" className="radio-row">
          <input type="radio" name="check-radio" />
          <span>
            Other<span>Another explanation</span>
          </span>
        </label>
      </div>
      <div className="chip-row">
        <span id="c-chip" className="chip">
          Plain
        </span>
        <span id="c-chip-on" className="chip on">
          Filter on
        </span>
        <span id="c-chip-ok" className="chip is-on">
          Enabled
        </span>
        <span id="c-chip-warn" className="chip chip-warn">
          Warning
        </span>
        <span className="chip chip-reference">Reference</span>
        <span className="chip chip-todo">To-do</span>
        <span className="chip chip-ai">AI</span>
        <span className="chip chip-overdue">Overdue</span>
        <span className="chip chip-mailbox">Mailbox</span>
        <span className="confidence high">High</span>
      </div>
      <div className="check-row">
        <div className="progress-track">
          <div className="progress-fill" style={{ width: "60%" }} />
        </div>
        <span id="c-tabular-count" className="result-count">
          1,234
        </span>
      </div>
      <div className="notice-bar">A warning notice bar</div>
    </Section>
  );
}

function Frame() {
  return (
    <Section title="Frame">
      <header id="c-titlebar" className="titlebar">
        <span id="c-lockup" className="titlebar-brand logo-lockup is-brand" />
        <div className="titlebar-controls">
          <button id="c-tb-min">
            <Icon name="minus" size={12} />
          </button>
          <button id="c-tb-close" className="titlebar-close">
            <Icon name="x" size={12} />
          </button>
        </div>
      </header>
      <div className="check-row">
        <span id="c-lockup-26" className="logo-lockup is-brand" style={{ height: 26 }} role="img" aria-label="Zarim" />
      </div>
      <div id="c-frame" className="shell check-panes">
        <aside id="c-sidebar" className="sidebar">
          <button className="btn-primary btn-new">New message</button>
          <ul className="sidebar-nav">
            <li>
              <button id="c-nav-active" className="nav-entry is-active">
                <Icon name="inbox" size={15} />
                <span className="nav-label">Inbox</span>
                <span id="c-nav-badge" className="nav-badge">
                  4
                </span>
              </button>
            </li>
          </ul>
          <button id="c-mailbox" className="mailbox-row is-active is-indexing">
            <span className="mailbox-name">support@example.com</span>
            <span className="mailbox-percent">42%</span>
          </button>
          <div id="c-foot-nav" className="foot-nav">
            {(["calendar", "users", "settings", "help"] as const).map((name) => (
              <button key={name} className="nav-entry">
                <Icon name={name} size={16} />
                <span className="nav-label">{name}</span>
                {name === "users" && <span className="nav-badge">2</span>}
              </button>
            ))}
          </div>
        </aside>
        <div id="c-sidebar-resizer" className="resizer" data-pane="sidebar" tabIndex={0} />
        <div className="shell-main">
          <div id="c-panes" className="shell-panes">
            <div id="c-pane-list" className="pane pane-list" />
            <div id="c-list-resizer" className="resizer" data-pane="list" />
            <div id="c-pane-read" className="pane pane-read" />
            <div id="c-rail-resizer" className="resizer" data-pane="mailRail" />
            <div id="c-pane-context" className="pane pane-context" />
          </div>
        </div>
      </div>
      <div id="c-panes-stored" className="shell-panes check-panes" style={{ "--pane-list": "400px" } as CSSProperties}>
        <div id="c-pane-list-stored" className="pane pane-list" />
        <div className="resizer" data-pane="list" />
        <div className="pane pane-read" />
      </div>
      <div id="c-work-resizer" className="resizer" data-pane="workRail" />
    </Section>
  );
}

function AppBar() {
  return (
    <Section title="Application and status bars">
      <header id="c-appbar" className="appbar">
        <div className="appbar-brand">
          <button className="appbar-logo">
            <span className="logo-lockup is-brand" style={{ height: 22 }} />
          </button>
          <div className="appbar-switch">
            <button id="c-switch-active" className="appbar-switch-tab is-active">
              Mail
            </button>
            <button className="appbar-switch-tab">Business</button>
          </div>
        </div>
        <div id="c-quick" className="appbar-quick">
          <button className="icon-button">
            <Icon name="plus" size={16} />
          </button>
        </div>
        <div className="appbar-centre">
          <label className="appbar-search">
            <Icon name="search" size={15} />
            <input placeholder="Search mail" />
          </label>
          <button id="c-review" className="appbar-review">
            Review
            <span id="c-review-count" className="appbar-review-count">
              7
            </span>
          </button>
        </div>
        <div className="appbar-right">
          <div className="appbar-account-wrap">
            <button className="appbar-account">
              <span className="avatar" style={{ width: 28, height: 28, background: "#7c5cd6" }}>
                AK
              </span>
              <span id="c-account-name" className="appbar-account-name">
                <span>Ada Kovač</span>
                <span className="muted">Northwind Ltd</span>
              </span>
            </button>
          </div>
        </div>
      </header>
      <footer id="c-statusbar" className="statusbar">
        <span className="statusbar-state is-online">
          <span id="c-status-dot" className="statusbar-dot" />
          Online
        </span>
        <span className="statusbar-sep" />
        <span className="statusbar-syncing">
          <Icon name="refresh" size={13} /> Syncing
        </span>
        <span className="statusbar-spacer" />
        <button className="statusbar-toggle is-on">
          <Icon name="dock" size={14} />
        </button>
        <span className="statusbar-zoom">
          <input type="range" min={80} max={150} defaultValue={100} />
          <span className="statusbar-zoom-value">100%</span>
        </span>
      </footer>
      <div id="c-workspace" className="workspace-pane">
        <span>visible pane</span>
      </div>
      <div id="c-workspace-hidden" className="workspace-pane is-hidden">
        <span>hidden pane</span>
      </div>
    </Section>
  );
}

function Mail() {
  return (
    <Section title="Mail">
      <div className="list-head">
        <div className="list-tabs">
          <button className="list-tab is-active">All</button>
          <button className="list-tab">Unread</button>
        </div>
        <Icon id="c-spin" name="refresh" size={15} className="is-spinning" />
      </div>
      <ul className="message-list">
        {(
          [
            ["c-row-unread-selected", "is-unread is-selected", "Mira Holm", "Contract renewal for the northern depot"],
            ["c-row-read-selected", "is-read is-selected", "Jonas Berg", "Invoice 2024-118"],
            ["c-row-read", "is-read", "Lena Ortiz", "A subject long enough to be cut with an ellipsis at the end of the row"],
            ["c-row-unread", "is-unread", "Sam Quill", "Weekly digest"],
          ] as const
        ).map(([id, state, from, subject]) => (
          <li key={id} id={id} className={`message-row ${state}`}>
            <button className="read-rail">
              <span className="read-dot" />
            </button>
            <div className="message-main">
              <div className="message-line">
                <span className="message-from">{from}</span>
                <span className="message-date">09:41</span>
              </div>
              <div className="message-line">
                <span className="message-subject">{subject}</span>
                <Icon name="paperclip" size={13} className="message-flagicon" />
              </div>
              <div className="message-snippet">Thanks for the quick answer, here are the figures we talked about</div>
            </div>
            <button className="star-button is-on">
              <Icon name="star" size={14} />
            </button>
          </li>
        ))}
      </ul>
      <div className="read-html">
        <p>
          A body with a <a href="#mail">link</a> and a blocked image:{" "}
          <img id="c-blocked" data-pelu-blocked="" alt="" />
        </p>
        <blockquote id="c-quote" className="pelu-quote">
          Quoted earlier message
        </blockquote>
      </div>
      <div className="attachment-bar">
        <span className="attachment-bar-count">
          <Icon name="paperclip" size={13} /> 2
        </span>
        <div className="attachment-bar-strip">
          <div className="attachment-card">
            <span className="attachment-name">figures.xlsx</span>
            <span className="attachment-size">24 KB</span>
          </div>
          <div id="c-attachment-busy" className="attachment-card is-busy">
            <span className="attachment-name">scan.pdf</span>
            <span className="attachment-size">1.2 MB</span>
          </div>
        </div>
      </div>
    </Section>
  );
}

function Overlays() {
  return (
    <Section title="Overlays and feedback">
      <div className="check-box">
        <div id="c-backdrop" className="modal-backdrop" hidden />
        <div id="c-modal" className="modal">
          <div className="modal-head">
            <h2>
              <Icon name="mail" size={15} />
              Dialog title
            </h2>
            <button className="icon-button">
              <Icon name="x" size={14} />
            </button>
          </div>
          <div className="modal-body">A dialog body.</div>
          <div className="modal-actions">
            <button className="btn-ghost">Cancel</button>
            <button className="btn-primary">Save</button>
          </div>
        </div>
        <div id="c-modal-wide" className="modal modal-wide">
          <div className="modal-body">A wide dialog.</div>
        </div>
        <div id="c-modal-compose" className="modal modal-compose">
          <div className="modal-body">The compose dialog.</div>
        </div>
      </div>
      <div className="check-row">
        <div id="c-context-menu" className="context-menu" style={{ position: "static" }}>
          <div className="context-menu-header">Message from Mira Holm</div>
          <div className="context-menu-section">
            <button className="context-menu-item">
              <Icon name="reply" size={14} /> Reply
            </button>
          </div>
          <div className="context-menu-section">
            <button className="context-menu-item is-danger">
              <Icon name="trash" size={14} /> Delete
            </button>
          </div>
        </div>
        <div className="avatar-menu">
          <div id="c-popover" className="menu-popover">
            <div className="menu-head">
              Ada Kovač<span className="muted">ada@example.com</span>
            </div>
            <button>
              <Icon name="logOut" size={14} /> Sign out
            </button>
          </div>
        </div>
        <div className="state-card state-warn" id="c-state-card">
          <div className="state-icon">
            <Icon name="cloudOff" size={20} />
          </div>
          <h3>You are offline</h3>
          <p>The list shows what was loaded last.</p>
          <span className="state-code">OFFLINE</span>
        </div>
        <div className="auth-error">
          The password is not right.
          <button className="link-button">Reset it</button>
        </div>
      </div>
      <div className="check-box">
        <span id="c-pane-toast" className="pane-toast">
          <Icon name="check" size={13} /> Saved
        </span>
      </div>
      <div className="skeleton-list">
        <div className="skeleton-row">
          <div id="c-skeleton" className="skeleton-line w-60" />
          <div className="skeleton-line w-90" />
        </div>
      </div>
      <div id="c-notices" className="notice-stack" style={{ position: "static" }}>
        <div className="notice tone-bad">
          <span className="notice-body">The message could not be sent.</span>
          <button>
            <Icon name="x" size={12} />
          </button>
        </div>
      </div>
      <div id="c-send-toast" className="toast-card send-toast" hidden />
    </Section>
  );
}

function Tones() {
  return (
    <Section title="Tones">
      <div className="check-row">
        <span id="c-card-icon-plain" className="card-icon">
          <Icon name="file" size={16} />
        </span>
        {(["blue", "green", "purple", "orange", "slate", "teal", "pink", "amber"] as const).map((tone) => (
          <span key={tone} id={`c-tone-${tone}`} className={`tone-${tone}`}>
            <span className="card-icon">
              <Icon name="sparkles" size={16} />
            </span>{" "}
            {tone}
          </span>
        ))}
      </div>
      <div className="banner-info">An informational banner</div>
    </Section>
  );
}

function Kit() {
  return (
    <Section title="Settings kit">
      <SettingsPageHead icon="settings" title="Workspace" sub="How your team works in Zarim" />
      <SettingsTiles>
        <SettingsTile value="12" label="Mailboxes" icon="inbox" tone="accent" onClick={ignore} />
        <SettingsTile value="3" label="Pending" hint="awaiting review" tone="warn" />
      </SettingsTiles>
      <SettingsPanel title="Storage" badge={<SettingsBadge tone="ok">Healthy</SettingsBadge>} blurb="Files and mail">
        <SettingsMeter percent={82} label="Used" right="8.2 GB of 10 GB" />
        <SettingsMeter
          percent={0}
          segments={[
            { percent: 40, tone: "accent", label: "Mail" },
            { percent: 25, tone: "ai", label: "Files" },
          ]}
        />
        <SettingsToggleCard icon="bell" title="Daily digest" body="A summary each morning" checked onChange={ignore} />
        <SettingsOptionCards
          value="dark"
          options={[
            { value: "light", label: "Light", icon: "sun" },
            { value: "dark", label: "Dark", icon: "moon" },
          ]}
          onChange={ignore}
        />
        <SettingsRow onClick={ignore}>Members</SettingsRow>
      </SettingsPanel>
    </Section>
  );
}

function Icons() {
  return (
    <Section title="Icons">
      <div className="check-icons">
        {iconNames.map((name) => (
          <span key={name} className="check-icon">
            <Icon name={name} size={22} />
            {name}
          </span>
        ))}
      </div>
    </Section>
  );
}

function StyleCheckPage() {
  return (
    <div className="check-page">
      <Controls />
      <Frame />
      <AppBar />
      <Mail />
      <Overlays />
      <Tones />
      <Kit />
      <Icons />
    </div>
  );
}

// "?family=work" shows that family's fixture page instead of the shared one.
function FamilyPage({ name }: { name: string }) {
  const Fixture = fixtures[name];
  return Fixture ? (
    <div className="check-page">
      <Fixture />
    </div>
  ) : (
    <p>No fixture named {name}</p>
  );
}

const family = new URLSearchParams(location.search).get("family");
const container = document.getElementById("root");
if (container) createRoot(container).render(family ? <FamilyPage name={family} /> : <StyleCheckPage />);
