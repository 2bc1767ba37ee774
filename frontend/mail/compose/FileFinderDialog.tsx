import { useEffect, useRef, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { toBase64 } from "../../core/base64.js";
import type { FileCandidate } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { formatDate } from "../../shell/dates.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { openLink } from "../../shell/openExternalUrl.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { OutgoingAttachment } from "./attachments.js";
import { fileBadge, matchedOnLabel, unreadCount } from "./fileFinderText.js";
import { FailureLine } from "../../shell/FailureLine.js";

export const SEARCH_QUIET_MS = 250;
const MAX_CANDIDATES = 12;

const noCandidates: FileCandidate[] = [];
const searchCandidates = (api: ApiClient, q: string) => api.searchFiles(q).then((answer) => answer.candidates.slice(0, MAX_CANDIDATES));

interface FileFinderDialogProps {
  onClose(): void;
  onAttach(attachment: OutgoingAttachment): void;
}

/** Finds a file the workspace already stores, asks to confirm it, and hands its content back. */
export function FileFinderDialog({ onClose, onAttach }: FileFinderDialogProps) {
  const [query, setQuery] = useState("");
  // The trimmed query searched for, once the typing has paused; null while it is too short.
  const [asked, setAsked] = useState<string | null>(null);
  const [chosen, setChosen] = useState<FileCandidate | null>(null);
  const found = useRead((api) => (asked === null ? Promise.resolve(noCandidates) : searchCandidates(api, asked)), [asked]);
  const candidates = asked === null ? noCandidates : (found.data ?? noCandidates);
  const searching = asked !== null && found.loading;
  const answered = asked !== null && !found.loading && !found.failed;
  const write = useWrite<"attach" | "preview">();
  const error = write.error ?? (found.failed ? errorText(found.error, "Could not search") : null);
  const summary = useRead((api) => api.extractionSummary(), []);
  const unread = summary.data ? unreadCount(summary.data) : 0;
  // The search waiting for quiet.
  const waiting = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => {
    const pending = waiting;
    return () => clearTimeout(pending.current);
  }, []);

  function changeQuery(text: string) {
    setQuery(text);
    const q = text.trim();
    if (q === query.trim()) return;
    write.clearError();
    clearTimeout(waiting.current);
    if (q.length < 2) {
      setAsked(null);
      return;
    }
    waiting.current = setTimeout(() => setAsked(q), SEARCH_QUIET_MS);
  }

  // A preview that cannot be opened goes to the window's notices.
  const preview = (file: FileCandidate) =>
    write.run(
      "preview",
      async (api) => {
        const { url } = await api.fileUrl(file.fileId);
        await openLink(url);
      },
      { notice: true },
    );

  async function attach(file: FileCandidate) {
    const outcome = await write.run("attach", (api) => api.fileBytes(file.fileId), { fallback: "Could not attach that file" });
    if (outcome.done) onAttach({ filename: file.filename, mimeType: file.mimeType, contentBase64: toBase64(outcome.value) });
  }

  return (
    <Dialog className="modal find-file" label="Find a file to attach" onEscape={onClose} onBackdrop={onClose}>
      <DialogHead className="panel-head" title="Attach a file you have sent or received" onClose={onClose} closeSize={15} />
      <input
        type="search"
        aria-label="Search files"
        autoFocus
        value={query}
        placeholder="Invoice Costa Brava, rooming list, cancellation policy…"
        onChange={(event) => changeQuery(event.target.value)}
      />
      <p className="muted small">
        Searches names, subjects and who the file was with first, then inside the documents themselves.
        {unread > 0 &&
          ` ${unread} file${unread === 1 ? " has" : "s have"} not been read yet, so their contents are not searchable.`}
      </p>
      <FailureLine text={error} />
      {chosen ? (
        <div className="confirm-file">
          <h3>Send this one?</h3>
          <ul className="feed">
            <FactRow label="File" value={chosen.filename} />
            <FactRow label="Date" value={formatDate(chosen.date)} />
            <FactRow label="With" value={chosen.counterparty || "Added by hand, not from an email"} />
            <FactRow label="Thread" value={chosen.subject || "—"} />
          </ul>
          <p className="muted small">
            Check the name and the company before this goes out. A wrong file sent to a client cannot be taken back.
          </p>
          <div className="row-actions">
            <button type="button" className="btn-ghost" onClick={() => setChosen(null)}>
              Not this file
            </button>
            <button type="button" className="btn-ghost" onClick={() => void preview(chosen)}>
              <Icon name="eye" size={14} />
              Preview
            </button>
            <WriteButton busy={write.running === "attach"} busyLabel="Attaching…" className="btn-primary" onClick={() => void attach(chosen)}>
              Attach it
            </WriteButton>
          </div>
        </div>
      ) : (
        <CandidateList
          candidates={candidates}
          searching={searching}
          nothing={answered && !searching && candidates.length === 0}
          unread={unread}
          onChoose={setChosen}
        />
      )}
    </Dialog>
  );
}

function FactRow({ label, value }: { label: string; value: string }) {
  return (
    <li>
      <span className="feed-main">{label}</span> <strong>{value}</strong>
    </li>
  );
}

interface CandidateListProps {
  candidates: FileCandidate[];
  searching: boolean;
  nothing: boolean;
  unread: number;
  onChoose(candidate: FileCandidate): void;
}

function CandidateList({ candidates, searching, nothing, unread, onChoose }: CandidateListProps) {
  return (
    <>
      {searching && <p className="muted">Looking…</p>}
      {nothing && (
        <p className="muted">
          Nothing matches that.
          {unread > 0 && " Some files have not been read yet, so it may be inside one of those."}
        </p>
      )}
      {candidates.length > 0 && (
        <ul className="candidate-list">
          {candidates.map((candidate) => (
            <li key={candidate.fileId}>
              <button type="button" onClick={() => onChoose(candidate)}>
                <span className="doc-badge is-pdf">{fileBadge(candidate.filename)}</span>
                <span className="candidate-main">
                  <strong>{candidate.filename}</strong>
                  <span className="muted">
                    {[formatDate(candidate.date), candidate.counterparty, candidate.subject].filter(Boolean).join(" · ")}
                  </span>
                </span>
                <span className="pill muted-pill">{matchedOnLabel(candidate.matchedOn)}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </>
  );
}
