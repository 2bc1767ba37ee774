import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

// References screen and detail, the mail picker, the evidence modal, AI on to-dos, checklists.
export function ReferenceEvidenceFixture() {
  return (
    <>
      <Section title="List controls and counters">
        <div className="refs-view" style={{ width: 900 }}>
          <div className="refs-tabs">
            <div id="e-tabs" className="list-tabs is-underline">
              <button id="e-tab-active" className="list-tab is-active">
                All
              </button>
              <button id="e-tab" className="list-tab">
                Mine
              </button>
            </div>
          </div>
          <div className="refs-controls">
            <label id="e-search" className="refs-search">
              <Icon name="search" size={14} />
              <input id="e-search-input" placeholder="Search references" />
            </label>
            <label className="select-inline">
              Sort
              <select id="e-sort">
                <option>Recent</option>
              </select>
            </label>
            <div className="seg-toggle">
              <button id="e-seg-on" className="is-on">
                <Icon name="grid" size={13} />
              </button>
              <button id="e-seg">
                <Icon name="list" size={13} />
              </button>
            </div>
          </div>
          <ul className="ref-stats">
            <li>
              <button id="e-stat-plain" className="ref-stat">
                <span className="ref-stat-text">
                  <span className="ref-stat-label">Open</span>
                  <span className="ref-stat-value">14</span>
                </span>
                <span className="ref-stat-icon">
                  <Icon name="folder" size={15} />
                </span>
              </button>
            </li>
            <li>
              <button id="e-stat-active" className="ref-stat tone-orange is-active">
                <span className="ref-stat-text">
                  <span className="ref-stat-label">Waiting</span>
                  <span className="ref-stat-value">3</span>
                </span>
                <span className="ref-stat-icon">
                  <Icon name="clock" size={15} />
                </span>
              </button>
            </li>
          </ul>
        </div>
      </Section>
      <Section title="Cards and rows">
        <ul className="reference-grid" style={{ width: 900 }}>
          <li>
            <div id="e-card" className="reference-card">
              <button id="e-card-hit" className="card-hit" aria-label="Open" />
              <div className="reference-card-top">
                <span className="ref-avatar tone-purple">
                  <Icon name="briefcase" size={16} />
                </span>
                <div id="e-card-title" className="reference-card-title">
                  <strong>A reference title long enough to need more than two lines on a card of this width</strong>
                  <span className="reference-ids">
                    <span id="e-code" className="chip chip-code">
                      NW-2041
                      <button id="e-chip-x" className="chip-x">
                        <Icon name="x" size={10} />
                      </button>
                    </span>
                    <span id="e-code-suspect" className="chip chip-code is-suspect">
                      DEPOT
                    </span>
                  </span>
                </div>
                <button id="e-card-menu" className="card-menu">
                  <Icon name="more" size={14} />
                </button>
              </div>
              <div className="reference-stats">
                <span id="e-live" className="is-live">
                  3 open
                </span>
                <span id="e-waiting" className="is-waiting">
                  1 waiting
                </span>
              </div>
              <div id="e-foot" className="reference-foot">
                <span>Mira</span>
                <span className="reference-foot-date">12 Mar</span>
              </div>
            </div>
          </li>
          <li>
            <button id="e-card-new" className="reference-card is-new">
              <Icon name="plus" size={15} /> New reference
            </button>
          </li>
        </ul>
        <ul className="reference-rows" style={{ width: 900 }}>
          <li>
            <div id="e-row" className="reference-row">
              <button className="card-hit" aria-label="Open" />
              <span className="ref-avatar is-sm">
                <Icon name="file" size={14} />
              </span>
              <div className="reference-row-main">
                <strong id="e-row-title">
                  A reference title long enough to be cut with an ellipsis at the end of this one row in the list of
                  references
                </strong>
              </div>
              <div className="reference-stats">
                <span>4</span>
              </div>
              <span id="e-row-date" className="reference-row-date">
                12 Mar
              </span>
              <button className="card-menu">
                <Icon name="more" size={14} />
              </button>
            </div>
          </li>
        </ul>
      </Section>
      <Section title="Detail">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div className="panel" style={{ width: 420 }}>
            <div className="is-working">
              <span id="e-pulse" className="dot-pulse" /> Summarising
            </div>
            <button id="e-row-link" className="row-link">
              Open the linked mail <Icon name="chevronRight" size={13} />
            </button>
            <ul className="people-list">
              <li>
                <span id="e-initials" className="people-initials">
                  MH
                </span>
                <span className="people-main">
                  <strong>Mira Holm</strong>
                </span>
              </li>
            </ul>
            <ol id="e-timeline" className="timeline">
              <li id="e-timeline-first">
                <span id="e-dot-green" className="timeline-dot tone-green" />
                <span>Created</span>
              </li>
              <li id="e-timeline-last">
                <span className="timeline-dot" />
                <span>Linked a message</span>
              </li>
            </ol>
            <ul className="ref-task-list">
              <li id="e-task-done" className="is-done">
                <button className="todo-check is-done" disabled>
                  <Icon name="check" size={12} />
                </button>
                <span className="ref-task-main">
                  <span>Send the prices</span>
                </span>
                <span id="e-task-pill" className="pill ai-pill">
                  <Icon name="sparkles" size={10} /> AI
                </span>
              </li>
            </ul>
          </div>
          <div id="e-dash" className="ref-dash" style={{ flex: "none", width: 700, height: 300 }}>
            <div className="panel ref-dash-summary">
              <p id="e-summary" className="ref-summary">
                A summary long enough to be clamped after three lines. The depot asked for the signed copy by Friday,
                the prices change next quarter, and the fleet insurance renewal depends on both. Mira is following up
                with the depot, and Jonas waits for the prices before he can confirm the order for next month.
              </p>
            </div>
            <div className="panel ref-panel">
              <header>
                <h2>Tasks</h2>
                <span className="card-head-tools">
                  <span className="card-icon">
                    <Icon name="checkSquare" size={13} />
                  </span>
                </span>
              </header>
              <div id="e-panel-scroll" className="ref-panel-scroll">
                Tasks list
              </div>
            </div>
            <div id="e-dash-side" className="ref-dash-side">
              <div className="panel ref-panel">People</div>
              <div className="panel ref-panel">Files</div>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Mail picker">
        <div id="e-mail-modal" className="modal mail-modal" style={{ position: "static", height: 320 }}>
          <div className="modal-head">
            <h2>
              <Icon name="mail" size={15} /> Link mail to the reference
            </h2>
          </div>
          <div id="e-mail-body" className="mail-modal-body">
            <div id="e-mail-list" className="mail-modal-list">
              <ul>
                <li id="e-mail-on" className="mail-modal-row is-on">
                  <button className="mail-modal-pick">
                    <Icon name="square" size={14} />
                  </button>
                  <button className="mail-modal-main">
                    <span className="mail-modal-text">
                      <span>Renewal terms</span>
                      <span className="muted small">Mira Holm</span>
                    </span>
                  </button>
                </li>
                <li id="e-mail-picked" className="mail-modal-row is-picked">
                  <button id="e-mail-pick" className="mail-modal-pick">
                    <Icon name="checkSquare" size={14} />
                  </button>
                  <button className="mail-modal-main">
                    <span className="mail-modal-text">
                      <span>Prices</span>
                    </span>
                  </button>
                </li>
              </ul>
            </div>
            <div className="mail-modal-preview">
              <div className="mail-modal-message">
                <strong>Renewal terms</strong>
                <div className="read-text">The terms of the renewal.</div>
              </div>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Evidence">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div className="context-card suggestion-card kind-todo" style={{ width: 320 }}>
            <span className="suggestion-kind">To-do</span>
            <button id="e-why-open" className="why-open">
              <Icon name="info" size={12} /> Why this?
            </button>
          </div>
        </div>
        <div id="e-why" className="modal why-modal" style={{ position: "static", height: 420 }}>
          <div className="modal-head">
            <h2>Why this suggestion</h2>
            <div className="why-head-side">
              <span className="confidence high">High</span>
            </div>
          </div>
          <div id="e-why-body" className="why-body">
            <aside id="e-why-side" className="why-side">
              <div className="why-block">
                <h3 id="e-why-block-title">Outcome</h3>
                <p className="why-outcome">A to-do for Mira.</p>
              </div>
              <div className="why-reasons">
                <button id="e-reason-lit" className="why-reason tone-blue is-lit">
                  <span className="why-reason-icon">
                    <Icon name="mail" size={12} />
                  </span>
                  <span className="why-reason-text">
                    <span>Asked for the signed copy</span>
                    <span className="muted small">In the message of 12 March</span>
                  </span>
                </button>
                <button id="e-reason" className="why-reason">
                  <span className="why-reason-icon">
                    <Icon name="clock" size={12} />
                  </span>
                  <span className="why-reason-text">
                    <span>A deadline</span>
                  </span>
                </button>
              </div>
            </aside>
            <div className="why-main">
              <div className="why-main-head">
                <h3>Messages</h3>
              </div>
              <div className="why-mail-list">
                <div id="e-mail-lit" className="why-mail is-lit">
                  <button className="why-mail-toggle" aria-pressed="true">
                    <Icon name="checkSquare" size={13} />
                  </button>
                  <span className="why-mail-main">
                    <span>Renewal terms</span>
                  </span>
                  <span id="e-mail-open" className="why-mail-open">
                    <Icon name="eye" size={13} />
                  </span>
                </div>
                <div id="e-mail-dim" className="why-mail is-dim">
                  <button id="e-toggle-off" className="why-mail-toggle" aria-pressed="false">
                    <Icon name="square" size={13} />
                  </button>
                  <span className="why-mail-main">
                    <span>Prices</span>
                  </span>
                </div>
                <div id="e-mail-off" className="why-mail is-off">
                  <span className="why-mail-main">
                    <span id="e-mail-off-subject">Old thread</span>
                  </span>
                </div>
                <div id="e-mail-skeleton" className="why-mail is-skeleton">
                  <div className="why-mail-skeleton">
                    <div className="skeleton-line" />
                    <div id="e-skeleton-short" className="skeleton-line short" />
                  </div>
                </div>
              </div>
              <div className="why-preview">
                <strong>Renewal terms</strong>
                <pre id="e-preview-body" className="why-preview-body">
                  Could you return the signed copy by Friday?
                </pre>
              </div>
            </div>
          </div>
        </div>
      </Section>
      <Section title="AI on to-dos and checklists">
        <div className="lane-chips">
          <button id="e-lane-ai" className="lane is-ai">
            AI
          </button>
          <button id="e-lane-ai-active" className="lane is-ai is-active">
            AI
          </button>
        </div>
        <ul className="todo-rows" style={{ width: 600 }}>
          <li id="e-todo-row">
            <button className="todo-check">
              <Icon name="square" size={16} />
            </button>
            <div className="todo-body">
              <span className="todo-title">Call the depot</span>
            </div>
            <div id="e-nudge" className="todo-nudge">
              <span id="e-nudge-mark" className="todo-nudge-mark">
                <Icon name="sparkles" size={12} />
              </span>
              <div className="todo-nudge-body">
                <span>This looks done</span>
                <button id="e-nudge-evidence" className="todo-nudge-evidence">
                  “We received the signed copy, thanks.”
                </button>
              </div>
              <button className="btn-primary btn-small">Mark done</button>
            </div>
          </li>
        </ul>
        <div className="checklist-editor" style={{ width: 600 }}>
          <div>
            <span id="e-step" className="checklist-step">
              1
            </span>
            <input className="checklist-title" defaultValue="Collect the signed copy" />
            <select className="checklist-when">
              <option>After the start</option>
            </select>
            <input id="e-days" className="checklist-days" defaultValue="3" />
          </div>
        </div>
        <div id="e-checklist-preview" className="checklist-preview" style={{ width: 600 }}>
          <div>
            <Icon name="check" size={12} />
            <div>
              <span>Collect the signed copy</span>
              <span className="muted small">3 days after the start</span>
            </div>
          </div>
        </div>
      </Section>
    </>
  );
}
