import { buildReference, buildReferenceDetail } from "../../../../frontend/core/contract/fixtures/index";
import { ReferenceCard } from "../../../../frontend/work/references/ReferenceCard";
import { ReferenceHead } from "../../../../frontend/work/references/detail/ReferenceHead";
import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

const ignore = () => undefined;
const nothingToRun = async () => undefined;

// Reference pages, requests and chat, and the Ask screen; the cards and the detail's head are the
// screens' own components drawn from contract fixtures.
export function ReferencesFixture() {
  const card = (title: string) => (
    <li key={title}>
      <ReferenceCard reference={buildReference({ title, messageCount: 4 })} onOpen={ignore} onMenu={ignore} />
    </li>
  );
  return (
    <>
      <Section title="References">
        <ul id="f-grid-540" className="reference-grid" style={{ width: 540 }}>
          {card("Depot renewal")}
          {card("Harbour lease")}
        </ul>
        <ul id="f-grid-500" className="reference-grid" style={{ width: 500 }}>
          {card("Fleet insurance")}
        </ul>
        <div className="merge-banner" style={{ width: 540 }}>
          <div id="f-merge" className="merge-banner-row">
            Two references look like the same matter.
            <button id="f-merge-button">Merge</button>
          </div>
        </div>
        <div id="f-head" style={{ width: 900 }}>
          <ReferenceHead reference={buildReferenceDetail({ title: "Depot renewal" })} busy={false} runBusy={nothingToRun} onMerge={ignore} onSplit={ignore} />
        </div>
        <div className="check-row">
          <span className="add-code-row">
            <input id="f-code" placeholder="Add a code" />
          </span>
          <span className="delete-confirm">
            Delete this reference?
            <button className="btn-primary danger-btn">Delete</button>
            <button className="btn-ghost">Cancel</button>
          </span>
        </div>
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <ul className="linked-mail-list" style={{ width: 360 }}>
            <li>
              <button>
                <span id="f-dir-in" className="linked-mail-dir is-in">
                  <Icon name="chevronDown" size={12} />
                </span>
                <span className="linked-mail-main">
                  <strong>Renewal terms</strong>
                  <span className="muted small">Mira Holm</span>
                </span>
                <span className="linked-mail-date muted small">12 Mar</span>
              </button>
            </li>
            <li id="f-mail-2">
              <button id="f-mail-2-button">
                <span id="f-dir-out" className="linked-mail-dir is-out">
                  <Icon name="chevronUp" size={12} />
                </span>
                <span className="linked-mail-main">
                  <strong>Re: Renewal terms</strong>
                </span>
              </button>
            </li>
          </ul>
          <ul className="ref-file-list" style={{ width: 300 }}>
            <li>
              <button id="f-pin" className="ref-file-pin is-pinned">
                <Icon name="paperclip" size={13} />
              </button>
              <button className="ref-file-main">
                <strong>renewal-signed.pdf</strong>
              </button>
            </li>
            <li>
              <button id="f-pin-off" className="ref-file-pin">
                <Icon name="paperclip" size={13} />
              </button>
              <button className="ref-file-main">
                <strong>prices.xlsx</strong>
              </button>
            </li>
          </ul>
          <ul className="outstanding-list" style={{ width: 300 }}>
            <li>
              The signed copy <button className="link-button">Ask for it</button>
            </li>
          </ul>
        </div>
      </Section>
      <Section title="Requests and chat">
        <ul className="request-list" style={{ width: 560 }}>
          <li>
            <div className="request-head">
              <strong>Check the prices</strong>
              <span className="pill">Open</span>
            </div>
            <p className="request-body">Could you check the new prices against last year?</p>
            <div className="context-cards">
              <span id="f-context-chip" className="context-card">
                <Icon name="file" size={12} />
                <span className="context-label">prices.xlsx</span>
              </span>
              <span id="f-context-hidden" className="context-card is-hidden">
                <Icon name="lock" size={12} />
                <span className="context-label">A private message</span>
              </span>
            </div>
          </li>
        </ul>
        <ul id="f-quiet" className="request-list is-quiet" style={{ width: 560 }}>
          <li>Closed request</li>
        </ul>
        <div id="f-chat" className="chat-layout" style={{ width: 700, height: 200 }}>
          <div className="chat-threads">
            <ul>
              <li>
                <button id="f-thread-active" className="chat-thread is-active">
                  <strong>Depot</strong>
                  <span className="muted small">Mira: the copy is signed</span>
                </button>
              </li>
            </ul>
          </div>
          <div className="chat-messages">
            <div id="f-chat-scroll" className="chat-scroll">
              {["The copy is signed.", "Thanks, sending it back.", "Prices confirmed.", "Great."].map((text) => (
                <div key={text} className="chat-message">
                  <div className="chat-meta">
                    <strong>Mira</strong> <span className="muted small">09:41</span>
                  </div>
                  <p>{text}</p>
                </div>
              ))}
            </div>
            <form id="f-chat-compose" className="chat-compose">
              <input placeholder="Write a message" />
              <button className="btn-primary">Send</button>
            </form>
          </div>
        </div>
      </Section>
      <Section title="Ask">
        <div className="ask-view" style={{ height: 420, width: 700 }}>
          <div className="ask-scope-bar">
            <select id="f-scope">
              <option>All mailboxes</option>
            </select>
          </div>
          <div id="f-ask-thread" className="ask-thread">
            <div className="ask-empty">
              <ul className="ask-examples">
                <li>
                  <button id="f-example">
                    <Icon name="sparkles" size={13} /> What is waiting on me?
                  </button>
                </li>
              </ul>
            </div>
            <div className="ask-turn">
              <div className="ask-question">
                <p>What is waiting on me?</p>
              </div>
              <div id="f-response" className="ask-response">
                <div className="ask-response-body">
                  <p>{"Two things:\nthe signed copy and the prices."}</p>
                </div>
              </div>
              <div id="f-response-negative" className="ask-response is-negative">
                <p>I could not find an answer.</p>
              </div>
              <div id="f-response-error" className="ask-response is-error">
                <p>The answer failed.</p>
              </div>
            </div>
          </div>
          <form id="f-composer" className="ask-composer">
            <input placeholder="Ask a question" />
            <button className="btn-primary">Ask</button>
          </form>
        </div>
      </Section>
    </>
  );
}
