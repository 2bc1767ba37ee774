import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

// Work screens: frame, Home, stat tiles, My work with its rail, to-dos and the team view.
export function WorkFixture() {
  return (
    <>
      <Section title="Work frame and Home">
        <div id="w-view" className="work-view" style={{ minHeight: 0 }}>
          <div className="work-head">
            <div>
              <h1 id="w-title">Requests</h1>
              <p className="muted">What your team asked of each other this week.</p>
            </div>
            <div className="work-head-actions">
              <button className="btn-primary">New request</button>
            </div>
          </div>
          <div id="w-panel" className="panel">
            <div className="panel-head">
              <h2>Open</h2>
            </div>
            <p className="section-head is-bad" id="w-section-bad">
              Overdue
            </p>
          </div>
          <div className="work-empty">
            <span id="w-empty-mark" className="work-empty-mark">
              <Icon name="inbox" size={22} />
            </span>
            <h3>Nothing here yet</h3>
            <p className="muted">Requests you make or receive show up here.</p>
          </div>
        </div>
        <div id="w-stat-grid" className="stat-grid" style={{ width: 700 }}>
          <button id="w-stat-card" className="stat-card tone-purple">
            <span className="stat-icon">
              <Icon name="sparkles" size={16} />
            </span>
            <span className="stat-value">12</span>
            <span className="stat-label">Suggestions</span>
          </button>
          <button className="stat-card">
            <span id="w-stat-icon-plain" className="stat-icon">
              <Icon name="mail" size={16} />
            </span>
            <span className="stat-value">3</span>
            <span className="stat-label">Unread</span>
          </button>
        </div>
        <div id="w-banner" className="home-banner">
          <div>
            <strong>Connect a mailbox</strong>
            <p className="muted">Mail starts flowing once one is connected.</p>
          </div>
          <button className="btn-primary">Connect</button>
        </div>
      </Section>
      <Section title="Stat tiles">
        <div className="stat-strip" style={{ width: 700 }}>
          <div id="w-stat-bad" className="stat stat-bad">
            <strong>4</strong>
            <span className="muted">Overdue</span>
            <span className="stat-icon">
              <Icon name="alert" size={14} />
            </span>
          </div>
          <div id="w-stat-wait" className="stat stat-wait">
            <strong>2</strong>
            <span className="muted">Waiting</span>
            <span className="stat-icon">
              <Icon name="clock" size={14} />
            </span>
          </div>
          <button id="w-stat-click" className="stat stat-accent is-clickable">
            <strong>9</strong>
            <span className="muted">Open</span>
            <span className="stat-icon">
              <Icon name="inbox" size={14} />
            </span>
          </button>
        </div>
      </Section>
      <Section title="My work">
        <div id="w-mywork" className="mywork" style={{ height: 420 }}>
          <div className="mywork-main">
            <div className="mywork-head" style={{ padding: 0 }}>
              <div className="mywork-title">
                <h1>Good morning</h1>
                <div className="day-line">
                  <span id="w-pill-bad" className="day-pill is-bad">
                    2 overdue
                  </span>
                  <span id="w-pill-warn" className="day-pill is-warn">
                    1 today
                  </span>
                  <span id="w-pill-ok" className="day-pill is-ok">
                    5 done
                  </span>
                  <span id="w-pill" className="day-pill">
                    Tuesday
                  </span>
                </div>
              </div>
              <label id="w-add" className="mywork-add">
                <Icon name="plus" size={15} />
                <input id="w-add-input" placeholder="Add a to-do" />
              </label>
            </div>
            <div className="ref-strip-block" style={{ padding: 0 }}>
              <div className="ref-strip-head">
                <h2 id="w-strip-title">References</h2>
              </div>
              <div id="w-strip" className="ref-strip" style={{ width: 500 }}>
                {["Depot renewal", "Harbour lease", "Fleet insurance", "Office move"].map((title) => (
                  <button key={title} className="ref-strip-card">
                    <strong>{title}</strong>
                    <span className="ref-strip-meta">
                      <span className="is-open-count">3 open</span>
                    </span>
                  </button>
                ))}
              </div>
            </div>
          </div>
          <div className="resizer" data-pane="workRail" />
          <aside id="w-rail" className="ai-rail">
            <div className="rail-block">
              <div className="rail-head">
                <Icon name="sparkles" size={14} />
                <h2>Ask</h2>
              </div>
              <div className="rail-ask">
                <textarea id="w-rail-text" placeholder="What is waiting on me?" />
                <button className="btn-primary">Ask</button>
              </div>
              <div className="rail-prompts">
                <button id="w-prompt" className="rail-prompt">
                  What is overdue?
                </button>
              </div>
            </div>
            <ul className="rail-list">
              <li className="rail-item">
                <div className="rail-item-main">
                  <span className="rail-kind">To-do</span>
                  <span id="w-rail-text-line" className="rail-text">
                    Send the signed contract back to the depot before Friday
                  </span>
                </div>
                <div className="rail-item-actions">
                  <button id="w-yes" className="rail-yes">
                    <Icon name="check" size={13} />
                  </button>
                  <button id="w-no" className="rail-no">
                    <Icon name="x" size={13} />
                  </button>
                </div>
              </li>
            </ul>
          </aside>
        </div>
      </Section>
      <Section title="To-dos">
        <div className="lane-row">
          <div className="lane-chips">
            <button id="w-lane-active" className="lane is-active">
              All <span className="lane-count">12</span>
            </button>
            <button id="w-lane-bad" className="lane is-bad">
              Overdue
            </button>
            <button id="w-lane-bad-active" className="lane is-bad is-active">
              Overdue
            </button>
            <button id="w-lane-wait-active" className="lane is-wait is-active">
              Waiting
            </button>
          </div>
        </div>
        <div id="w-todo-layout" className="todo-layout" style={{ width: 800 }}>
          <div className="todo-main">
            <ul className="todo-rows">
              <li id="w-todo-row">
                <button id="w-check" className="todo-check">
                  <Icon name="square" size={16} />
                </button>
                <div className="todo-body">
                  <span id="w-todo-title" className="todo-title">
                    Send the signed contract back to the depot before Friday so that the renewal goes through in
                    time for the new quarter and the prices hold
                  </span>
                  <span className="todo-meta">
                    <span id="w-due-overdue" className="due-flag is-overdue">
                      2 days late
                    </span>
                    <span id="w-due-today" className="due-flag is-today">
                      Today
                    </span>
                  </span>
                </div>
              </li>
              <li>
                <button id="w-check-done" className="todo-check is-done" disabled>
                  <Icon name="check" size={14} />
                </button>
                <div className="todo-body">
                  <span className="todo-title">Call the depot</span>
                </div>
              </li>
            </ul>
          </div>
          <aside className="todo-side">
            <div className="panel">Side</div>
          </aside>
        </div>
      </Section>
      <Section title="Team">
        <div id="w-team-grid" className="team-grid" style={{ width: 900 }}>
          <div className="team-main">
            <div className="people-grid">
              <div className="person-card">
                <span className="person-text">
                  <strong>Mira Holm</strong>
                  <span id="w-person-away" className="person-state is-away">
                    <span className="dot" /> Away
                  </span>
                </span>
              </div>
            </div>
          </div>
          <div className="team-side">
            <ul className="feed">
              <li>First</li>
              <li id="w-feed-quiet" className="is-quiet">
                <div className="feed-main">
                  <span>A quiet entry</span>
                </div>
              </li>
            </ul>
          </div>
        </div>
      </Section>
    </>
  );
}
