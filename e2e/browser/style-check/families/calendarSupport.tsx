import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

const days = Array.from({ length: 7 }, (_, i) => i + 1);

// Calendar, events and invitations, the support dialog, field suggestions and connection fieldsets.
export function CalendarSupportFixture() {
  return (
    <>
      <Section title="Calendar">
        <div id="c-view" className="calendar-view" style={{ width: 980 }}>
          <div className="calendar-head">
            <div className="calendar-nav">
              <button className="icon-button">
                <Icon name="chevronLeft" size={14} />
              </button>
              <h2 id="c-title">March 2026</h2>
            </div>
            <div className="calendar-modes">
              <button id="c-mode-active" className="chip is-active">
                Month
              </button>
              <button className="chip">Week</button>
            </div>
            <div className="calendar-sources">
              <button id="c-source-todo" className="chip source-todo">
                To-dos
              </button>
              <button id="c-source-off" className="chip source-payment is-off">
                Payments
              </button>
              <span id="c-divider" className="calendar-divider" />
            </div>
          </div>
          <div id="c-grid" className="calendar-grid">
            {["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"].map((day) => (
              <div key={day} className="calendar-weekday">
                {day}
              </div>
            ))}
            {days.map((day) => (
              <div
                key={day}
                id={`c-cell-${day}`}
                className={`calendar-cell${day === 1 ? " is-outside" : ""}${day === 3 ? " is-today" : ""}${day === 4 ? " is-selected" : ""}`}
              >
                <span className="calendar-date">{day}</span>
                {day === 3 && (
                  <>
                    <button id="c-chip-plain" className="calendar-chip">
                      <span className="calendar-time">09:00</span> Depot call
                    </button>
                    <button id="c-chip-todo" className="calendar-chip source-todo is-overdue is-cancelled">
                      Send the prices
                    </button>
                    <span className="calendar-more muted small">2 more</span>
                  </>
                )}
              </div>
            ))}
          </div>
          <div id="c-week" className="calendar-week">
            {days.map((day) => (
              <div key={day} id={`c-column-${day}`} className={`calendar-column${day === 3 ? " is-today" : ""}`}>
                <header>
                  <strong>{day}</strong>
                </header>
                {day === 2 && (
                  <ul>
                    <li>
                      <button id="c-card" className="calendar-card source-record is-overdue">
                        <span className="calendar-card-time">10:00</span>
                        <span className="calendar-card-title">Order review</span>
                      </button>
                    </li>
                  </ul>
                )}
              </div>
            ))}
          </div>
          <div className="calendar-day">
            <h3>Tuesday</h3>
            <ul className="calendar-day-list">
              <li>
                <button id="c-day-row">
                  <span id="c-dot" className="calendar-dot source-request" />
                  <span className="calendar-day-text">Check the prices</span>
                </button>
              </li>
            </ul>
          </div>
        </div>
      </Section>
      <Section title="Events and invitations">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div id="c-event" className="event-modal">
            <div className="event-fields">
              <label>
                Title
                <input id="c-event-input" type="text" defaultValue="Depot call" />
              </label>
              <label id="c-event-wide" className="event-wide">
                Notes
                <input type="text" />
              </label>
            </div>
            <fieldset className="event-people">
              <legend id="c-legend">People</legend>
              <div className="event-people-list">
                <button id="c-person-on" className="chip is-active">
                  Mira
                </button>
              </div>
            </fieldset>
            <ul className="event-attendees">
              <li>
                Mira <span id="c-answer-accepted" className="pill answer-accepted">Accepted</span>
              </li>
              <li>
                Jonas <span id="c-answer-none" className="pill answer-needs_action">No answer</span>
              </li>
              <li>
                Lena <span id="c-answer-declined" className="pill answer-declined">Declined</span>
              </li>
            </ul>
          </div>
          <div style={{ width: 420 }}>
            <div id="c-invite" className="invite-card is-cancelled">
              <header>
                <span id="c-invite-mark" className="invite-mark">
                  <Icon name="calendar" size={15} />
                </span>
                <div>
                  <strong>Depot call</strong>
                </div>
              </header>
              <dl className="invite-facts">
                <div>
                  <dt id="c-fact-label">When</dt>
                  <dd>3 March, 09:00</dd>
                </div>
              </dl>
              <div className="invite-actions">
                <button id="c-invite-answer" className="chip is-active">
                  Accept
                </button>
              </div>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Support">
        <div id="c-support" className="modal modal-support" style={{ position: "static" }}>
          <div className="modal-body support-body">
            <div id="c-kinds" className="support-kinds">
              <button id="c-kind-active" className="support-kind is-active">
                <Icon name="alert" size={15} /> Something is broken
              </button>
              <button id="c-kind" className="support-kind">
                <Icon name="help" size={15} /> A question
              </button>
            </div>
            <div className="support-sent">
              <Icon name="check" size={16} />
              <div>
                <strong>Sent</strong>
                <p className="muted">We answer within a day.</p>
              </div>
              <button id="c-sent-button" className="btn-secondary">
                Close
              </button>
            </div>
            <div className="support-history">
              <h4 id="c-history-title">Earlier requests</h4>
              <div id="c-reply" className="support-reply">
                Thanks, fixed in the next version.
              </div>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Field suggestions and connection">
        <div className="check-row" style={{ alignItems: "flex-start", minHeight: 200 }}>
          <label id="c-suggest-field" className="field has-suggest" style={{ width: 320 }}>
            <span>Company</span>
            <input defaultValue="North" />
            <div id="c-suggest" className="suggest-list">
              <button id="c-suggest-row" className="suggest-row">
                <span className="suggest-main">
                  <span>Northwind Ltd</span>
                  <span className="muted small">Customer</span>
                </span>
                <span className="muted small">3 records</span>
              </button>
            </div>
          </label>
          <fieldset id="c-connect" className="connect-fieldset" style={{ width: 320 }}>
            <legend id="c-connect-legend">Incoming mail</legend>
            <p id="c-connect-note" className="muted small">
              Most providers use port 993.
            </p>
            <label id="c-radio-picked" className="radio-row">
              <input type="radio" name="c-security" defaultChecked />
              <span>SSL</span>
            </label>
            <label id="c-radio" className="radio-row">
              <input type="radio" name="c-security" />
              <span>None</span>
            </label>
          </fieldset>
        </div>
      </Section>
    </>
  );
}
