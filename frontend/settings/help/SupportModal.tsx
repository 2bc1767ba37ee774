import { useState } from "react";
import { clientVersion } from "../../core/clientVersion.js";
import type { SupportTicketKind } from "../../core/contract/index.js";
import { DialogHead, Dialog } from "../../shell/dialog/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { FailureLine } from "../../shell/FailureLine.js";

export const supportKinds: readonly { kind: SupportTicketKind; caption: string; icon: IconName; hint: string }[] = [
  { kind: "PROBLEM", caption: "Something is broken", icon: "alert", hint: "It used to work, or it will not work at all" },
  { kind: "QUESTION", caption: "A question", icon: "help", hint: "How do I, or where is" },
  { kind: "IDEA", caption: "An idea", icon: "sparkle", hint: "Something Zarim should do" },
];

export const SUBJECT_LIMITS = { min: 3, max: 160 } as const;
export const BODY_LIMITS = { min: 10, max: 8000 } as const;
const HISTORY_SHOWN = 6;

/** The platform text sent with a request: the start of the web view's user-agent text. */
export const platformText = (userAgent: string = navigator.userAgent) => userAgent.slice(0, 80);

export const stateText = (state: string) => state.toLowerCase().replaceAll("_", " ");

/** "Help and support": a request to the support desk, and what the user asked before. */
export function SupportModal({ onClose }: { onClose: () => void }) {
  const [kind, setKind] = useState<SupportTicketKind>("PROBLEM");
  const [subject, setSubject] = useState("");
  const [body, setBody] = useState("");
  const [sent, setSent] = useState(false);
  // Past requests; read again once a request was sent, and on "Ask something else". A failed read shows none.
  const history = useRead((api) => api.supportTickets(), [], { failure: { empty: [] } });
  const tickets = history.data ?? [];
  const write = useWrite();

  const canSend = subject.trim().length >= SUBJECT_LIMITS.min && body.trim().length >= BODY_LIMITS.min;
  const hint = supportKinds.find((entry) => entry.kind === kind)?.hint;

  async function send() {
    const ticket = { kind, subject: subject.trim(), body: body.trim(), clientVersion, platform: platformText() };
    const outcome = await write.run(true, (api) => api.raiseSupportTicket(ticket), { fallback: "That did not send" });
    if (!outcome.done) return;
    setSubject("");
    setBody("");
    setSent(true);
  }

  return (
    <Dialog label="Help and support" className="modal modal-support" onEscape={onClose} onBackdrop={onClose}>
      <DialogHead title="Help and support" onClose={onClose} />
      <div className="modal-body support-body">
        {sent ? (
          <div className="support-sent">
            <Icon name="check" size={18} />
            <strong>Sent.</strong>
            <p className="muted small">
              It is in the queue with your version and platform attached. Anything support needs beyond that, they will ask you to
              grant — nobody reads your mail without an Owner letting them in.
            </p>
            <button
              type="button"
              className="btn-secondary"
              onClick={() => {
                setSent(false);
                history.reload();
              }}
            >
              Ask something else
            </button>
          </div>
        ) : (
          <>
            <div className="support-kinds">
              {supportKinds.map((entry) => (
                <button
                  key={entry.kind}
                  type="button"
                  className={`support-kind${entry.kind === kind ? " is-active" : ""}`}
                  onClick={() => setKind(entry.kind)}
                >
                  <Icon name={entry.icon} size={16} />
                  {entry.caption}
                </button>
              ))}
            </div>
            <label className="field">
              <span>Subject</span>
              <input
                autoFocus
                maxLength={SUBJECT_LIMITS.max}
                placeholder={hint}
                value={subject}
                onChange={(event) => setSubject(event.target.value)}
              />
            </label>
            <label className="field">
              <span>What happened</span>
              <textarea
                rows={6}
                maxLength={BODY_LIMITS.max}
                placeholder="What you were doing, what you expected, and what happened instead."
                value={body}
                onChange={(event) => setBody(event.target.value)}
              />
            </label>
            <p className="muted small">Sent with Zarim {clientVersion} and your platform. No message content is attached.</p>
            <FailureLine text={write.error} />
            <div className="modal-actions">
              <WriteButton busy={write.running !== null} busyLabel="Sending…" className="btn-primary" disabled={!canSend} onClick={() => void send()}>
                Send to support
              </WriteButton>
              <button type="button" className="link-button" onClick={onClose}>
                Cancel
              </button>
            </div>
          </>
        )}
        {tickets.length > 0 && (
          <section className="support-history">
            <h3>What you have asked</h3>
            <ul className="plain-list">
              {tickets.slice(0, HISTORY_SHOWN).map((ticket) => (
                <li key={ticket.id}>
                  <div className="support-history-line">
                    <strong>{ticket.subject}</strong>
                    <span className={`pill${ticket.state === "RESOLVED" ? " on" : ""}`}>{stateText(ticket.state)}</span>
                  </div>
                  {ticket.reply ? <p className="support-reply">{ticket.reply}</p> : <p className="muted small">Waiting on support.</p>}
                </li>
              ))}
            </ul>
          </section>
        )}
      </div>
    </Dialog>
  );
}
