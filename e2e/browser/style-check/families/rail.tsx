import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

// Details rail: tabs, cards, suggestion cards and their editors, rail forms, the suggestions screen.
export function RailFixture() {
  return (
    <>
      <Section title="Rail frame">
        <div className="check-box" style={{ width: 320, display: "flex", flexDirection: "column" }}>
          <div className="context-tabs">
            <button id="r-tab-active" className="context-tab is-active">
              <Icon name="sparkles" size={14} /> Suggestions
            </button>
            <button id="r-tab" className="context-tab">
              Details
            </button>
          </div>
          <div className="context-body">
            <div id="r-card" className="context-card reference-context">
              <div id="r-card-head" className="context-card-head">
                <Icon name="file" size={14} /> Reference
              </div>
              <p>Linked to the northern depot contract.</p>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Suggestion cards">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div className="suggestion-stack" style={{ width: 320 }}>
            <div id="r-todo" className="context-card suggestion-card kind-todo">
              <div className="suggestion-top">
                <span className="suggestion-kind">To-do</span>
                <span className="confidence high">High</span>
              </div>
              <div className="suggestion-meta">
                <span className="suggestion-mailbox">support@example.com</span>
                <span className="suggestion-date">12 Mar</span>
              </div>
              <div id="r-payload" className="suggestion-payload">
                Send the signed contract back to the depot before Friday so that the renewal goes through in time
              </div>
              <div id="r-evidence" className="evidence-inline">
                “Could you return the signed copy by Friday? Otherwise the renewal slips to next quarter and the
                prices change.”
              </div>
              <div id="r-evidence-label" className="evidence-inline is-label">
                From the message of 12 March
              </div>
              <details className="evidence" open>
                <summary id="r-evidence-summary">Why this?</summary>
                <ul>
                  <li>
                    <blockquote id="r-quote">Return the signed copy by Friday.</blockquote>
                  </li>
                </ul>
              </details>
              <div className="suggestion-actions">
                <button id="r-accept" className="btn-primary">
                  Accept
                </button>
                <button className="btn-ghost">Edit</button>
                <button id="r-block" className="link-button block-similar">
                  <Icon name="filter" size={12} /> Block similar
                </button>
              </div>
              <div id="r-block-editor" className="block-editor">
                <input placeholder="Sender or words" />
                <div className="block-editor-actions">
                  <button className="btn-ghost">Cancel</button>
                  <button id="r-block-confirm" className="btn-primary">
                    Block
                  </button>
                </div>
              </div>
            </div>
            <div id="r-checklist" className="context-card suggestion-card kind-checklist">
              <div className="suggestion-top">
                <span className="suggestion-kind">Checklist</span>
              </div>
              <div id="r-created" className="ask-created">
                <p>Created a checklist with four steps.</p>
                <button className="btn-secondary">Open</button>
              </div>
              <div id="r-created-none" className="ask-created is-none">
                <p>Nothing was created.</p>
              </div>
            </div>
            <div id="r-unknown" className="context-card suggestion-card kind-unheard_of">
              <span className="suggestion-kind">Other kind</span>
            </div>
            <div id="r-nokind" className="context-card suggestion-card">
              <span className="suggestion-kind">No kind</span>
            </div>
          </div>
          <div className="context-body" style={{ width: 320 }}>
            <ul className="todo-mini">
              <li>
                <label>
                  <input type="checkbox" /> Call the depot
                </label>
              </li>
              <li id="r-todo-done" className="is-done">
                <label>
                  <input type="checkbox" defaultChecked /> Send the prices
                </label>
              </li>
            </ul>
            <form className="ask-input ask-inline">
              <input id="r-ask-input" placeholder="Ask about this message" />
              <button className="btn-primary">Ask</button>
            </form>
            <div className="ask-answer">
              <p className="ask-scope">From 3 messages of this thread</p>
              <ol id="r-citations" className="citation-list numbered">
                <li id="r-citation">The depot asked for the signed copy.</li>
              </ol>
            </div>
            <div id="r-recovery" className="recovery-offer">
              <Icon name="refresh" size={14} />
              <div>
                <strong>Recover the deleted draft</strong>
                <p>It was removed 2 minutes ago.</p>
              </div>
            </div>
            <button id="r-review-all" className="review-all-link">
              Review all suggestions
            </button>
          </div>
        </div>
      </Section>
      <Section title="Suggestions screen">
        <div className="suggestions-screen" style={{ width: 780, margin: 0, padding: 30 }}>
          <div className="suggestions-group">
            <div className="suggestions-group-head">
              To-dos
              <button id="r-accept-all" className="accept-all">
                Accept all
              </button>
              <button id="r-accept-armed" className="accept-all is-armed">
                Confirm
              </button>
            </div>
            <div id="r-columns" className="suggestion-stack suggestions-columns">
              <div className="context-card suggestion-card kind-tag">
                <div className="suggestion-top">
                  <span id="r-tag-kind" className="suggestion-kind">
                    Tag
                  </span>
                </div>
                <div id="r-column-payload" className="suggestion-payload">
                  Tag the thread as contract renewal so the team sees it in the renewals view and can follow up on it
                  before the end of the quarter
                </div>
                <div className="suggestion-actions">
                  <button className="btn-primary">Accept</button>
                </div>
              </div>
              <div className="context-card suggestion-card kind-draft_reply">
                <div className="suggestion-top">
                  <span className="suggestion-kind">Draft reply</span>
                </div>
                <div className="suggestion-payload">Reply with the new prices</div>
              </div>
            </div>
          </div>
        </div>
      </Section>
    </>
  );
}
