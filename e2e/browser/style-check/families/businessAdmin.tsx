import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

const levels = ["none", "view", "edit", "approve", "manage", "custom"] as const;

// Business workspace frame and administration.
export function BusinessAdminFixture() {
  return (
    <>
      <Section title="Navigation and page">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <aside id="b-sidebar" className="business-sidebar" style={{ width: 236 }}>
            <button id="b-switch" className="business-switch">
              <Icon name="mail" size={16} />
              <span>Back to mail</span>
              <span className="muted small">12 unread</span>
            </button>
            <nav className="business-nav">
              <ul className="business-nav-root">
                <li className="business-nav-section">
                  <button id="b-nav-heading" className="business-nav-heading">
                    <span>Money</span>
                    <span id="b-nav-tag" className="business-nav-tag">
                      Early
                    </span>
                  </button>
                  <ul>
                    <li>
                      <button className="nav-entry">Payments</button>
                    </li>
                  </ul>
                </li>
              </ul>
            </nav>
          </aside>
          <div id="b-pane" className="business-pane" style={{ width: 700 }}>
            <div className="business-head">
              <h1 id="b-title">Access</h1>
              <p className="muted">Who may do what in each department.</p>
            </div>
            <div className="business-tabs">
              <button id="b-tab-active" className="business-tab is-active">
                Matrix
              </button>
              <button id="b-tab" className="business-tab">
                People
              </button>
            </div>
            <div id="b-empty" className="business-empty">
              <Icon name="building" size={20} />
              <h3>No departments yet</h3>
              <p className="muted">Add one to start giving access.</p>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Access matrix">
        <div className="matrix-scroll" style={{ width: 900 }}>
          <table className="matrix">
            <thead>
              <tr>
                <th id="b-head">Department</th>
                {levels.map((level) => (
                  <th key={level}>{level}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              <tr>
                <th id="b-row-head">
                  <span className="matrix-row-head">
                    <span id="b-dot" className="matrix-dot" />
                    Sales
                  </span>
                  <span id="b-tag" className="matrix-tag">
                    Early
                  </span>
                </th>
                {levels.map((level) => (
                  <td key={level}>
                    <button id={`b-cell-${level}`} className={`matrix-cell tone-${level}`}>
                      {level}
                    </button>
                  </td>
                ))}
              </tr>
              <tr id="b-last-row">
                <th>Finance</th>
                <td id="b-num" className="num">
                  1,204
                </td>
              </tr>
            </tbody>
          </table>
        </div>
      </Section>
      <Section title="Drawer">
        <div id="b-backdrop" className="drawer-backdrop" hidden />
        <div className="check-box" style={{ height: 360 }}>
          <div id="b-drawer" className="drawer" style={{ marginLeft: "auto" }}>
            <div className="drawer-head">
              <h2>Sales · Mira</h2>
            </div>
            <div className="drawer-body">
              <h3 id="b-drawer-section">Level</h3>
              <ul className="level-list">
                <li>
                  <button id="b-level-active" className="level-option is-active">
                    <strong>Edit</strong>
                    <span className="muted small">Change records</span>
                  </button>
                </li>
              </ul>
              <ul className="capability-list">
                <li className="capability-row">
                  <label>
                    <input type="checkbox" defaultChecked /> <code>records.edit</code>
                  </label>
                  <span id="b-cap-held" className="capability-state is-held">
                    held
                  </span>
                  <span className="capability-actions" />
                </li>
              </ul>
              <div id="b-drawer-actions" className="drawer-actions">
                <button className="btn-primary">Save</button>
              </div>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Modules and organisation">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div className="module-settings" style={{ width: 420 }}>
            <div className="module-group">
              <h3 id="b-module-title">Money</h3>
              <ul>
                <li className="module-row">
                  <span className="module-row-main">
                    <strong>Payments</strong>
                    <span id="b-module-line" className="muted small">
                      Pay and get paid
                    </span>
                  </span>
                  <button id="b-toggle-on" className="toggle is-on">
                    On
                  </button>
                </li>
                <li id="b-module-last" className="module-row">
                  <span className="module-row-main">
                    <strong>Purchasing</strong>
                  </span>
                  <button id="b-toggle-off" className="toggle" disabled>
                    Off
                  </button>
                </li>
              </ul>
            </div>
          </div>
          <div className="org-builder" style={{ width: 440 }}>
            <ul className="org-branches">
              <li>
                <div id="b-branch" className="org-branch-main">
                  <span className="matrix-dot" />
                  <div className="org-branch-text">
                    <strong>Sales</strong>
                    <div className="org-chips">
                      <span id="b-org-chip" className="org-chip">
                        Mira
                      </span>
                      <span id="b-org-chip-none" className="org-chip org-chip-none">
                        Nobody
                      </span>
                    </div>
                  </div>
                </div>
              </li>
            </ul>
            <div>
              <div id="b-tree-row" className="org-tree-row is-active is-archived">
                <button className="org-tree-name">Old branch</button>
                <span className="org-tree-meta muted small">archived</span>
              </div>
              <div className="org-tree-row">
                <button className="org-tree-name">Sales</button>
              </div>
            </div>
            <div className="colour-row">
              <button id="b-swatch-on" className="colour-swatch is-active" style={{ background: "#3b6ff5" }} />
              <button id="b-swatch" className="colour-swatch" style={{ background: "#189a58" }} />
            </div>
          </div>
        </div>
      </Section>
      <Section title="People and set-up">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <ul className="person-list" style={{ width: 420 }}>
            <li>
              <button id="b-person-active" className="person-row is-active">
                <span>Mira Holm</span>
                <span className="muted small">Sales</span>
              </button>
            </li>
          </ul>
          <div className="setup-checklist" style={{ width: 460 }}>
            <ul className="setup-steps">
              <li>
                <button id="b-step-done" className="setup-step is-done">
                  <span className="setup-mark">
                    <Icon name="check" size={12} />
                  </span>
                  <span className="setup-body">
                    <strong>Connect a mailbox</strong>
                    <span className="muted">Done</span>
                  </span>
                </button>
              </li>
              <li>
                <button id="b-step" className="setup-step">
                  <span className="setup-mark">2</span>
                  <span className="setup-body">
                    <strong>Invite the team</strong>
                  </span>
                </button>
              </li>
            </ul>
            <div className="setup-foot">
              <span id="b-setup-count" className="setup-count">
                1 of 2
              </span>
            </div>
          </div>
        </div>
        <div id="b-setup-panel" className="setup-panel" style={{ width: 600 }}>
          <div className="setup-panel-head">
            <span className="setup-panel-icon">
              <Icon name="zap" size={18} />
            </span>
            <div>
              <h2>Set up Business</h2>
              <p className="muted">Three steps</p>
            </div>
          </div>
          <span id="b-step-num" className="setup-step-num">
            1
          </span>
        </div>
      </Section>
      <Section title="Profile and overview">
        <div className="profile-view">
          <div className="profile-section">
            <h3>About</h3>
            <textarea id="b-profile-text" defaultValue="We move goods." />
          </div>
        </div>
        <div id="b-blueprints" className="blueprint-grid" style={{ width: 720 }}>
          <div id="b-blueprint-active" className="blueprint-card is-active">
            <h4>Logistics</h4>
            <button className="btn btn-secondary">Use</button>
          </div>
          <div className="blueprint-card">
            <h4>Retail</h4>
          </div>
        </div>
        <div id="b-stats" className="stat-grid" style={{ width: 900 }}>
          <button id="b-stat-link" className="stat-tile is-link">
            <span className="stat-tile-icon">
              <Icon name="euro" size={16} />
            </span>
            <span className="stat-tile-body">
              <span className="stat-tile-label">Open invoices</span>
              <span className="stat-tile-value">14</span>
              <span className="stat-tile-hint">3 overdue</span>
            </span>
          </button>
          <div id="b-stat-empty" className="stat-tile is-empty tone-green">
            <span className="stat-tile-icon">
              <Icon name="users" size={16} />
            </span>
            <span className="stat-tile-body">
              <span className="stat-tile-label">People</span>
              <span className="stat-tile-value">—</span>
            </span>
          </div>
        </div>
        <div className="launcher" style={{ width: 900 }}>
          <h3 id="b-launcher-head" className="launcher-head">
            Modules
          </h3>
          <div className="launcher-grid">
            <button id="b-launcher-card" className="launcher-card">
              <span className="launcher-card-icon">
                <Icon name="receipt" size={15} />
              </span>
              <span className="launcher-card-label">Invoices</span>
              <span id="b-launcher-tag" className="launcher-card-tag">
                Early
              </span>
            </button>
          </div>
        </div>
      </Section>
    </>
  );
}
