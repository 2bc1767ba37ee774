import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

// Around the mail: search results, thread timeline, compose blocks, selection, notifications,
// outbox, work pieces and row states.
export function MailAdjacentFixture() {
  return (
    <>
      <Section title="Search and cards">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div id="m-hits-anchor" style={{ width: 360, marginBottom: 130 }}>
            <input placeholder="Search" style={{ width: "100%" }} />
            <div id="m-hits" className="search-hits">
              <div className="search-hits-head">References</div>
              <button id="m-hit" className="search-hit">
                <Icon name="folder" size={13} />
                <span className="search-hit-title">Depot renewal with a long title that is cut at the end</span>
              </button>
            </div>
          </div>
          <div className="context-card" style={{ width: 300 }}>
            <input id="m-card-search" className="card-search" placeholder="Filter" />
            <div className="card-actions">
              <button id="m-card-action" className="btn-secondary">
                Reply
              </button>
              <button className="btn-secondary">Forward</button>
            </div>
          </div>
          <div style={{ position: "relative", width: 200, height: 60, background: "#fff" }}>
            <span id="m-highlight" className="pdf-highlight" style={{ left: 10, top: 10, width: 80, height: 14 }} />
          </div>
        </div>
      </Section>
      <Section title="Thread and compose">
        <div className="thread-timeline" style={{ width: 620 }}>
          <div className="thread-timeline-head">Earlier messages</div>
          <ol>
            <li id="m-thread-open" className="is-open">
              <button id="m-thread-row" className="thread-row">
                <span id="m-thread-from" className="thread-row-from">
                  A sender with a very long name that takes too much of the row
                </span>
                <span className="thread-row-snippet">Thanks for the figures, here is what we found</span>
                <time>09:41</time>
              </button>
              <div id="m-thread-body" className="thread-body">
                <div id="m-thread-text" className="read-text">
                  The body of the earlier message.
                </div>
              </div>
            </li>
          </ol>
        </div>
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div id="m-signature" className="compose-signature is-off" style={{ width: 300 }}>
            <div id="m-signature-head" className="compose-signature-head">
              Signature
              <button id="m-signature-link" className="link-button">
                Change
              </button>
            </div>
            <div className="compose-signature-preview">
              <p>Mira Holm</p>
            </div>
          </div>
          <details id="m-quote" className="compose-quote" open style={{ width: 300 }}>
            <summary>Quoted text</summary>
            <pre id="m-quote-text">{"> Could you send the figures?\n> Thanks"}</pre>
          </details>
        </div>
      </Section>
      <Section title="Selection">
        <div id="m-bulk" className="bulk-bar" style={{ width: 620 }}>
          <span className="bulk-count">3 selected</span>
          <button id="m-bulk-button">
            <Icon name="archive" size={13} /> Archive
          </button>
          <button id="m-bulk-danger" className="is-danger">
            <Icon name="trash" size={13} /> Delete
          </button>
          <button id="m-bulk-clear" className="bulk-clear">
            Clear
          </button>
        </div>
        <ul className="message-list" style={{ width: 620 }}>
          <li id="m-row" className="message-row is-read">
            <label id="m-row-select" className="row-select">
              <input type="checkbox" />
            </label>
            <div className="message-main">Not ticked</div>
          </li>
          <li id="m-row-ticked" className="message-row is-read is-ticked">
            <label id="m-row-select-ticked" className="row-select">
              <input type="checkbox" defaultChecked />
            </label>
            <div className="message-main">Ticked</div>
          </li>
        </ul>
      </Section>
      <Section title="Notifications and outbox">
        <div className="check-row" style={{ alignItems: "flex-start", minHeight: 260 }}>
          <span id="m-bell" className="notification-bell">
            <button className="icon-button">
              <Icon name="bell" size={16} />
            </button>
            <span id="m-dot" className="notification-dot">
              4
            </span>
            <div id="m-popover" className="notification-popover">
              <header>
                <strong>Notifications</strong>
              </header>
              <ul>
                <li>
                  <button id="m-note-unread" className="is-unread">
                    <span className="notification-icon">
                      <Icon name="mail" size={13} />
                    </span>
                    <span className="notification-text">
                      <span>New mail in support</span>
                      <span className="muted small">From Mira</span>
                    </span>
                    <time>09:41</time>
                  </button>
                </li>
              </ul>
              <footer>
                <button className="link-button">Mark all read</button>
              </footer>
            </div>
          </span>
        </div>
        <div id="m-outbox" className="outbox">
          <div className="outbox-head">
            <div>
              <h1>Outbox</h1>
              <p className="muted">Messages on their way out.</p>
            </div>
          </div>
          <ul className="outbox-list">
            <li id="m-out-bad" className="outbox-row tone-bad">
              <span className="outbox-state">Refused</span>
              <div className="outbox-main">
                <strong>Prices</strong>
                <span className="outbox-error">The server refused the message.</span>
              </div>
            </li>
            <li id="m-out-ok" className="outbox-row tone-ok">
              <span className="outbox-state">Sent</span>
              <div className="outbox-main">
                <strong>Renewal</strong>
              </div>
            </li>
            <li id="m-out-accent" className="outbox-row tone-accent">
              <span className="outbox-state">Sending</span>
              <div className="outbox-main">
                <strong>Figures</strong>
              </div>
            </li>
          </ul>
        </div>
      </Section>
      <Section title="Work pieces">
        <div className="check-row" style={{ alignItems: "flex-start", minHeight: 320 }}>
          <div style={{ width: 300 }}>
            <p className="assign-holder">Mira holds this thread</p>
            <div className="assign-actions">
              <select id="m-assign-select">
                <option>Jonas</option>
              </select>
              <button className="btn-secondary">Hand over</button>
            </div>
            <div className="request-form">
              <div className="request-form-row">
                <label id="m-request-field" className="field">
                  <span>To</span>
                  <input />
                </label>
              </div>
            </div>
            <div className="chat-start">
              <ul id="m-chat-people" className="chat-start-people">
                <li>
                  <label>
                    <input type="checkbox" /> Mira
                  </label>
                </li>
              </ul>
            </div>
          </div>
          <span id="m-move" className="move-to">
            <button className="btn-secondary">Move to</button>
            <div id="m-move-menu" className="move-to-menu">
              <input placeholder="Filter folders" />
              <ul>
                <li>
                  <button>
                    <Icon name="folder" size={13} />
                    <span>Contracts</span>
                  </button>
                </li>
              </ul>
            </div>
          </span>
          <div className="ask-history" style={{ width: 300 }}>
            <ul>
              <li>
                <button>
                  <span className="ask-history-title">What is waiting on me?</span>
                </button>
              </li>
              <li>
                <button id="m-history-last">
                  <span className="ask-history-title">Which invoices are due?</span>
                </button>
              </li>
            </ul>
          </div>
        </div>
        <div id="m-merge-undo" className="merge-undo" hidden />
      </Section>
      <Section title="Sync and rows">
        <div id="m-stalled" className="stalled-banner" style={{ width: 620 }}>
          <Icon name="alert" size={14} />
          <span>Sync has stalled for support@example.com</span>
          <button id="m-stalled-button">Retry</button>
        </div>
        <div style={{ width: 240 }}>
          <button id="m-mailbox-stopped" className="mailbox-row is-stopped">
            <span className="mailbox-name">sales@example.com</span>
          </button>
          <button id="m-mailbox-locked" className="mailbox-row is-locked">
            <span className="mailbox-name">board@example.com</span>
          </button>
          <button id="m-busy" className="icon-button is-busy">
            <Icon name="refresh" size={14} />
          </button>
        </div>
      </Section>
    </>
  );
}
