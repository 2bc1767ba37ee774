import { useEffect, useId, useRef, useState, type KeyboardEvent } from "react";
import { inputLimits, SendRequest, type Mailbox } from "../../core/contract/index.js";
import { useMailStore, type ComposePrefill } from "../../core/stores/index.js";
import { ConfirmDialog, Dialog, DialogHead } from "../../shell/dialog/index.js";
import { formatDateTime } from "../../shell/dates.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { useWrite } from "../../shell/useWrite.js";
import { sendsFrom } from "../sendsFrom.js";
import { formatBytes } from "../../styles/settings/formatBytes.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ATTACHMENT_WARNING_BYTES, estimatedBytes } from "./attachments.js";
import { FileFinderDialog } from "./FileFinderDialog.js";
import { buildMessageBodies, buildReplyQuote } from "./messageBodies.js";
import { recipientsProblem, readRecipients } from "./recipients.js";
import { quotedMessage } from "./replyContext.js";
import { SignatureBlock } from "./SignatureBlock.js";
import { useAttachments } from "./useAttachments.js";
import { useReplyHeartbeat } from "./useReplyHeartbeat.js";
import { useSignatureHtml } from "./signature.js";
import { FailureLine } from "../../shell/FailureLine.js";

/** How long a message queued for immediate sending can be taken back. */
export const UNDO_WINDOW_MS = 10_000;
export const DISCARD_QUESTION = "Discard this message? Nothing is saved.";
const SEND_FAILED = "Could not queue that message";
/** After this long a send still waiting for the server says so. */
export const STILL_SENDING_AFTER_MS = 3_000;
const STILL_SENDING = "Still sending — the server is taking longer than usual.";
const SIZE_WARNING = " of attachments. Most mail servers refuse more than 20 MB — send a link from Documents instead.";
const subjectLimits = inputLimits(SendRequest.shape.subject);

/** When the undo of a send queued now runs out. */
const undoExpiry = () => Date.now() + UNDO_WINDOW_MS;
const mailboxLabel = (mailbox: Mailbox) => (mailbox.displayName ? `${mailbox.displayName} · ${mailbox.address}` : mailbox.address);

/** The compose dialog: drawn while the mail store says compose is open, from the prefill it was opened with. */
export function ComposeModal() {
  const open = useMailStore((s) => s.composeOpen);
  return open ? <ComposeDialog /> : null;
}

function ComposeDialog() {
  const prefill = useMailStore((s) => s.composePrefill);
  const mailboxes = useMailStore((s) => s.mailboxes);
  const selectedMessage = useMailStore((s) => s.selectedMessage);
  const selectedThread = useMailStore((s) => s.selectedThread);
  const closeCompose = useMailStore((s) => s.closeCompose);
  const setPendingSend = useMailStore((s) => s.setPendingSend);

  const [opening] = useState<ComposePrefill>(() => prefill ?? {});
  const sendable = mailboxes.filter(sendsFrom);
  const [mailboxId, setMailboxId] = useState(() => opening.mailboxId ?? sendable[0]?.id ?? "");
  const [to, setTo] = useState(() => (opening.to ?? []).join(", "));
  const [cc, setCc] = useState(() => (opening.cc ?? []).join(", "));
  const [bcc, setBcc] = useState(() => (opening.bcc ?? []).join(", "));
  const [showCc, setShowCc] = useState(() => (opening.cc ?? []).length > 0);
  const [showBcc, setShowBcc] = useState(() => (opening.bcc ?? []).length > 0);
  const [subject, setSubject] = useState(() => opening.subject ?? "");
  const [body, setBody] = useState(() => opening.bodyText ?? "");
  const [sendLater, setSendLater] = useState("");
  const write = useWrite();
  const sending = write.running !== null;
  const [slowSend, setSlowSend] = useState(false);
  const error = write.error;
  const [finderOpen, setFinderOpen] = useState(false);
  const [askingDiscard, setAskingDiscard] = useState(false);
  const [signing, setSigning] = useState(true);
  const picker = useRef<HTMLInputElement>(null);
  const files = useAttachments(opening.attachments ?? []);
  // A file just added shows where it went, also below the fold of the dialog's scrolled body.
  const chipList = useRef<HTMLUListElement>(null);
  const chipsShown = useRef(files.attachments.length);
  useEffect(() => {
    const count = files.attachments.length;
    if (count > chipsShown.current) chipList.current?.lastElementChild?.scrollIntoView({ block: "nearest" });
    chipsShown.current = count;
  }, [files.attachments.length]);

  // Derived from the current prefill on every draw, so a prefill changed while open is followed.
  const inReplyTo = prefill?.inReplyToEmailId;
  const isReply = Boolean(inReplyTo);
  const quoted = quotedMessage({ selectedMessage, selectedThread }, inReplyTo);
  const signatureHtml = useSignatureHtml(mailboxId, isReply);
  useReplyHeartbeat(isReply ? (selectedThread?.id ?? null) : null);

  const recipients = { to: readRecipients(to), cc: readRecipients(cc), bcc: readRecipients(bcc) };
  const notAddress = { to: recipientsProblem(recipients.to), cc: recipientsProblem(recipients.cc), bcc: recipientsProblem(recipients.bcc) };
  const noteIds = { to: useId(), cc: useId(), bcc: useId() };
  const fieldMarks = (field: "to" | "cc" | "bcc") => ({ "aria-invalid": notAddress[field] !== null, "aria-describedby": notAddress[field] ? noteIds[field] : undefined });
  const fieldNote = (field: "to" | "cc" | "bcc") =>
    notAddress[field] && (
      <p id={noteIds[field]} className="form-error compose-recipient-error">
        {notAddress[field]}
      </p>
    );
  // A piece that is no address stays in its field, marked, and the message waits for it.
  const addressed = recipients.to.addresses.length > 0 && !notAddress.to && !notAddress.cc && !notAddress.bcc;
  const canSend = !sending && mailboxId !== "" && addressed;
  const size = estimatedBytes(files.attachments);
  const chosenUnlisted = mailboxId !== "" && !sendable.some((mb) => mb.id === mailboxId);
  const unlistedLabel = mailboxes.find((mb) => mb.id === mailboxId);

  function discard() {
    const hasContent =
      body.trim() !== "" || subject.trim() !== "" || to.trim() !== "" || files.attachments.length > 0;
    if (hasContent) setAskingDiscard(true);
    else closeCompose();
  }

  async function send() {
    if (!canSend) return;
    // The quoted message is looked up at this moment, so a body that arrived meanwhile is used.
    const quotedNow = quotedMessage(useMailStore.getState(), inReplyTo);
    const bodies = buildMessageBodies(body, signing ? signatureHtml : null, quotedNow ? buildReplyQuote(quotedNow) : null);
    const outcome = await write.run(
      true,
      async (api) => {
        const slow = setTimeout(() => setSlowSend(true), STILL_SENDING_AFTER_MS);
        try {
          return await api.send({
            mailboxId,
            to: recipients.to.addresses,
            cc: recipients.cc.addresses,
            bcc: recipients.bcc.addresses,
            subject,
            ...bodies,
            inReplyToEmailId: inReplyTo ?? null,
            attachments: files.attachments,
            sendAfter: sendLater ? new Date(sendLater).toISOString() : null,
          });
        } finally {
          clearTimeout(slow);
          setSlowSend(false);
        }
      },
      { fallback: SEND_FAILED },
    );
    if (!outcome.done) return;
    if (!sendLater) {
      setPendingSend({
        outboxId: outcome.value.outboxId,
        expiresAt: undoExpiry(),
        prefill: {
          mailboxId,
          to: recipients.to.addresses,
          cc: recipients.cc.addresses,
          bcc: recipients.bcc.addresses,
          subject,
          bodyText: body,
          ...(inReplyTo ? { inReplyToEmailId: inReplyTo } : {}),
          ...(files.attachments.length > 0 ? { attachments: files.attachments } : {}),
        },
      });
    }
    closeCompose();
  }

  function onKeyDown(event: KeyboardEvent) {
    if (event.key !== "Enter" || !(event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    void send();
  }

  return (
    <>
      <Dialog
        className={`modal modal-compose${files.dropping ? " is-dropping" : ""}`}
        onEscape={discard}
        onBackdrop={discard}
        onKeyDown={onKeyDown}
        {...files.dropTarget}
      >
        <DialogHead title={isReply ? "Reply" : "New message"} onClose={discard} />
        <div className="modal-body">
          <label className="field-inline">
            <span>From</span>
            <select value={mailboxId} onChange={(event) => setMailboxId(event.target.value)}>
              {chosenUnlisted && <option value={mailboxId}>{unlistedLabel ? mailboxLabel(unlistedLabel) : mailboxId}</option>}
              {sendable.map((mailbox) => (
                <option key={mailbox.id} value={mailbox.id}>
                  {mailboxLabel(mailbox)}
                </option>
              ))}
            </select>
          </label>
          <div className="field-inline">
            <span>To</span>
            <input
              aria-label="To"
              value={to}
              placeholder="name@example.com"
              autoFocus={!isReply}
              {...fieldMarks("to")}
              onChange={(event) => setTo(event.target.value)}
            />
            <span className="compose-recipient-toggles">
              {!showCc && (
                <button type="button" className="link-button" onClick={() => setShowCc(true)}>
                  Cc
                </button>
              )}
              {!showBcc && (
                <button type="button" className="link-button" onClick={() => setShowBcc(true)}>
                  Bcc
                </button>
              )}
            </span>
          </div>
          {fieldNote("to")}
          {showCc && (
            <label className="field-inline">
              <span>Cc</span>
              <input value={cc} {...fieldMarks("cc")} onChange={(event) => setCc(event.target.value)} />
            </label>
          )}
          {showCc && fieldNote("cc")}
          {showBcc && (
            <label className="field-inline">
              <span>Bcc</span>
              <input
                value={bcc}
                placeholder="Hidden from everyone else on this message"
                {...fieldMarks("bcc")}
                onChange={(event) => setBcc(event.target.value)}
              />
            </label>
          )}
          {showBcc && fieldNote("bcc")}
          <label className="field-inline">
            <span>Subject</span>
            <input value={subject} {...subjectLimits} onChange={(event) => setSubject(event.target.value)} />
          </label>
          <LengthCounter value={subject} max={subjectLimits.maxLength} />
          <textarea
            className="compose-body"
            aria-label="Message"
            rows={12}
            placeholder="Write your message…"
            autoFocus={isReply}
            value={body}
            onChange={(event) => setBody(event.target.value)}
          />
          {signatureHtml && <SignatureBlock html={signatureHtml} signing={signing} onToggle={() => setSigning(!signing)} />}
          {quoted && (
            <details className="compose-quote">
              <summary>
                Quoting {quoted.fromName || quoted.fromAddress} · {formatDateTime(quoted.sentAt)}
              </summary>
              <pre>{buildReplyQuote(quoted).text}</pre>
            </details>
          )}
          {files.attachments.length > 0 && (
            <ul className="attachment-chips" ref={chipList}>
              {files.attachments.map((attachment, index) => (
                <li key={index}>
                  <Icon name="paperclip" size={12} />
                  {attachment.filename}
                  <button type="button" className="icon-button" aria-label="Remove attachment" onClick={() => files.remove(index)}>
                    <Icon name="x" size={12} />
                  </button>
                </li>
              ))}
            </ul>
          )}
          {size > ATTACHMENT_WARNING_BYTES && (
            <div className="notice-bar" role="status">
              <Icon name="alert" size={14} />
              {formatBytes(size)}
              {SIZE_WARNING}
            </div>
          )}
          {slowSend && (
            <div className="notice-bar" role="status">
              {STILL_SENDING}
            </div>
          )}
          <FailureLine text={error} />
        </div>
        <div className="modal-actions compose-actions">
          <div className="compose-tools">
            <input ref={picker} type="file" multiple hidden aria-hidden="true" tabIndex={-1} onChange={files.pick} />
            <button
              type="button"
              className="icon-button"
              aria-label="Attach a file"
              title="Attach a file from this computer"
              onClick={() => picker.current?.click()}
            >
              <Icon name="paperclip" size={16} />
            </button>
            <button
              type="button"
              className="icon-button"
              aria-label="Find a file Zarim already has"
              title="Find a file you have sent or received before"
              onClick={() => setFinderOpen(true)}
            >
              <Icon name="search" size={16} />
            </button>
            <label className="field-inline compact">
              <span>Send later</span>
              <input
                type="datetime-local"
                value={sendLater}
                onChange={(event) => setSendLater(event.target.value)}
              />
            </label>
          </div>
          <div className="compose-send">
            <button type="button" className="btn-ghost" onClick={discard}>
              Discard
            </button>
            <button type="button" className="btn-primary" title="Ctrl+Enter" disabled={!canSend} onClick={() => void send()}>
              <Icon name="send" size={14} />
              {sendLater ? "Schedule" : "Send"}
            </button>
          </div>
        </div>
      </Dialog>
      {finderOpen && (
        <FileFinderDialog
          onClose={() => setFinderOpen(false)}
          onAttach={(attachment) => {
            files.append(attachment);
            setFinderOpen(false);
          }}
        />
      )}
      {askingDiscard && (
        <ConfirmDialog question={DISCARD_QUESTION} confirmLabel="Discard" onConfirm={closeCompose} onCancel={() => setAskingDiscard(false)} />
      )}
    </>
  );
}
