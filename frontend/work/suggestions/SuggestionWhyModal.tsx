import { useState } from "react";
import type { ContextMail, Suggestion, SuggestionDecision } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore } from "../../core/stores/index.js";
import { counted } from "../../shell/counted.js";
import { formatDate, formatDateTime } from "../../shell/dates.js";
import { CloseButton, Dialog, DialogTitle } from "../../shell/dialog/index.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ConfidenceMark } from "./ConfidenceMark.js";
import { messagePlainText } from "./messagePlainText.js";
import { fileList } from "./payload.js";
import { acceptOutcomeText, buildWhyReasons, type WhyReason } from "./whyReasons.js";

export type WhyDecision = Exclude<SuggestionDecision, "SNOOZE">;

export interface SuggestionWhyModalProps {
  suggestion: Suggestion;
  onClose(): void;
  /** The user's decision, with the payload edits accepting carries. */
  onDecide(decision: WhyDecision, edits?: { emailIds: string[] }): void;
}

const senderLine = (mail: ContextMail) =>
  `${mail.isOutbound ? "to" : "from"} ${mail.fromName || mail.fromAddress || "unknown"}`;

const rowClass = (lit: boolean, dim: boolean, off: boolean) =>
  ["why-mail", lit && "is-lit", dim && "is-dim", off && "is-off"].filter(Boolean).join(" ");

function ReasonList({ reasons, loaded, litMail, point, open }: {
  reasons: WhyReason[];
  loaded: boolean;
  litMail: string | null;
  point(reasonId: string | null): void;
  open(emailId: string): void;
}) {
  if (reasons.length === 0) return <p className="muted">{loaded ? "Nothing beyond the message itself." : "Reading the mail…"}</p>;
  return (
    <div className="why-reasons">
      {reasons.map((reason) => (
        <button
          key={reason.id}
          type="button"
          className={`why-reason tone-${reason.tone}${litMail !== null && reason.emailIds.includes(litMail) ? " is-lit" : ""}`}
          onMouseEnter={() => point(reason.id)}
          onMouseLeave={() => point(null)}
          onFocus={() => point(reason.id)}
          onBlur={() => point(null)}
          onClick={() => reason.emailIds[0] && open(reason.emailIds[0])}
        >
          <span className="why-reason-icon">
            <Icon name={reason.icon} size={13} />
          </span>
          <span className="why-reason-text">
            <strong>{reason.label}</strong>
            <span className="muted">{reason.detail}</span>
          </span>
          {reason.emailIds.length > 0 && <span className="count">{reason.emailIds.length}</span>}
        </button>
      ))}
    </div>
  );
}

function MailPreview({ row, emailId, back, openInMail }: {
  row: ContextMail | undefined;
  emailId: string;
  back(): void;
  openInMail(): void;
}) {
  const { data: loaded, loading } = useRead(async (api) => {
    const detail = await api.message(emailId);
    if (detail.bodyPending) api.prefetchBodies([emailId]).catch(() => {});
    return detail;
  }, [emailId]);

  const subject = row?.subject || loaded?.subject || "(no subject)";
  const mail = row ?? (loaded && { ...loaded, emailId, isSource: false });
  const body = (loaded && messagePlainText(loaded)) || row?.snippet || "Nothing stored for this message.";
  return (
    <div className="why-preview">
      <div className="why-main-head">
        <button type="button" className="link-button" onClick={back}>
          <Icon name="chevronLeft" size={13} />
          Back to the mail
        </button>
        <button type="button" className="btn-ghost" onClick={openInMail}>
          Open in mail
        </button>
      </div>
      <h3>{subject}</h3>
      {mail && <p className="muted">{`${senderLine(mail)} · ${formatDateTime(mail.sentAt)}`}</p>}
      {loading && !loaded ? (
        <p className="muted">Opening the message…</p>
      ) : (
        <>
          {loaded?.bodyPending && (
            <p className="muted">
              The full message is still on the mail server. Fetching it now — the excerpt below is what Zarim read.
            </p>
          )}
          <pre className="why-preview-body">{body}</pre>
        </>
      )}
    </div>
  );
}

/** Why the assistant proposes something, with the mail it came from; it hands the decision back. */
export function SuggestionWhyModal({ suggestion, onClose, onDecide }: SuggestionWhyModalProps) {
  const setView = useNavigationStore((state) => state.setView);
  const selectMessage = useMailStore((state) => state.selectMessage);
  const { data: context = null, failed } = useRead((api) => api.suggestionContext(suggestion.id), [suggestion.id]);
  const [off, setOff] = useState<ReadonlySet<string>>(new Set());
  const [litReason, setLitReason] = useState<string | null>(null);
  const [litMail, setLitMail] = useState<string | null>(null);
  const [previewId, setPreviewId] = useState<string | null>(null);


  const emails = context?.emails ?? [];
  const reasons = buildWhyReasons(suggestion, emails);
  const lit = reasons.find((reason) => reason.id === litReason);
  const filed = fileList(suggestion.payload);
  const staying = filed && filed.filter((id) => !off.has(id)).length;
  const edited = filed !== null && off.size > 0;

  const toggle = (emailId: string) =>
    setOff((was) => {
      const next = new Set(was);
      if (!next.delete(emailId)) next.add(emailId);
      return next;
    });

  const decide = (decision: WhyDecision) =>
    onDecide(decision, decision === "ACCEPT" && filed && edited ? { emailIds: filed.filter((id) => !off.has(id)) } : undefined);

  const openInMail = (emailId: string) => {
    setView("mail");
    void selectMessage(emailId);
    onClose();
  };

  const mailList = () => {
    if (failed) return <p className="muted">That mail could not be loaded.</p>;
    if (!context) {
      return (
        <ul className="why-mail-list">
          {[0, 1, 2, 3].map((row) => (
            <li key={row} className="why-mail is-skeleton">
              <div className="why-mail-skeleton">
                <div className="skeleton-line" />
                <div className="skeleton-line short" />
              </div>
            </li>
          ))}
        </ul>
      );
    }
    if (emails.length === 0) return <p className="muted">No mail in this proposal you can open.</p>;
    return (
      <ul className="why-mail-list">
        {emails.map((mail) => {
          const taken = off.has(mail.emailId);
          return (
            <li
              key={mail.emailId}
              className={rowClass(!!lit?.emailIds.includes(mail.emailId), !!lit && !lit.emailIds.includes(mail.emailId), taken)}
              onMouseEnter={() => setLitMail(mail.emailId)}
              onMouseLeave={() => setLitMail(null)}
            >
              {filed ? (
                <button
                  type="button"
                  className="why-mail-toggle"
                  aria-pressed={!taken}
                  disabled={mail.isSource}
                  title={mail.isSource ? "The message this started from always stays" : taken ? "Put this back in the context" : "Take this out of the context"}
                  onClick={() => toggle(mail.emailId)}
                >
                  <Icon name={taken ? "square" : "checkSquare"} size={14} />
                </button>
              ) : (
                <span className="why-mail-direction" title={mail.isOutbound ? "sent" : "received"}>
                  <Icon name={mail.isOutbound ? "send" : "inbox"} size={13} />
                </span>
              )}
              <button type="button" className="why-mail-main" onClick={() => setPreviewId(mail.emailId)}>
                <strong>{mail.subject || "(no subject)"}</strong>
                <span className="muted">{`${senderLine(mail)} · ${formatDate(mail.sentAt)}`}</span>
              </button>
              {mail.isSource && <span className="chip">started here</span>}
              <span className="why-mail-open">
                <Icon name="eye" size={13} />
              </span>
            </li>
          );
        })}
      </ul>
    );
  };

  return (
    <Dialog className="modal why-modal" onEscape={onClose} onBackdrop={onClose}>
      <div className="modal-head">
        <DialogTitle>
          <Icon name="sparkle" size={16} />
          Why Zarim thinks this
        </DialogTitle>
        <div className="why-head-side">
          <ConfidenceMark confidence={suggestion.confidence} />
          <CloseButton onClick={onClose} size={15} />
        </div>
      </div>
      <div className="why-body">
        <div className="why-side">
          <section>
            <h3 className="why-block">If you accept</h3>
            <p className="why-outcome">{acceptOutcomeText(suggestion, staying)}</p>
          </section>
          <section>
            <h3 className="why-block">How it connects</h3>
            <ReasonList reasons={reasons} loaded={context !== null || failed} litMail={litMail} point={setLitReason} open={setPreviewId} />
          </section>
        </div>
        <div className="why-main">
          {previewId ? (
            <MailPreview
              key={previewId}
              row={emails.find((mail) => mail.emailId === previewId)}
              emailId={previewId}
              back={() => setPreviewId(null)}
              openInMail={() => openInMail(previewId)}
            />
          ) : (
            <>
              <div className="why-main-head">
                <h3 className="why-block">
                  {"The mail this came from "}
                  <span className="count">{emails.length}</span>
                </h3>
                {staying !== null && <span className="muted">{`${staying} stay linked`}</span>}
              </div>
              {mailList()}
              {context && context.hidden > 0 && (
                <p className="muted">{`${counted(context.hidden, "message", "messages")} in mailboxes you cannot open. They are counted, never shown.`}</p>
              )}
            </>
          )}
        </div>
      </div>
      <div className="modal-actions why-actions">
        <p className="muted">
          {edited ? `${off.size} taken out — accepting links ${staying}.` : "Accepting applies it. Nothing happens until you do."}
        </p>
        <div className="why-action-buttons">
          <button type="button" className="btn-ghost" onClick={() => decide("DISMISS")}>
            Later
          </button>
          <button type="button" className="btn-secondary" onClick={() => decide("REJECT")}>
            Not this
          </button>
          <button type="button" className="btn-primary" onClick={() => decide("ACCEPT")}>
            Accept
          </button>
        </div>
      </div>
    </Dialog>
  );
}
