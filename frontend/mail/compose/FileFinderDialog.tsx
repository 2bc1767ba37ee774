import { useEffect, useRef, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { toBase64 } from "../../core/base64.js";
import type { FileCandidate } from "../../core/api/operations/files.js";
import { errorText } from "../../core/errorText.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { formatDate } from "../../shell/dates.js";
import { useRead } from "../../shell/useRead.js";
import { openLink } from "../../shell/openExternalUrl.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { OutgoingAttachment } from "./attachments.js";
import { fileBadge, matchedOnLabel, unreadCount } from "./fileFinderText.js";

export const SEARCH_QUIET_MS = 250;
const MAX_CANDIDATES = 12;

interface FileFinderDialogProps {
  onClose(): void;
  onAttach(attachment: OutgoingAttachment): void;
}

/** Finds a file the workspace already stores, asks to confirm it, and hands its content back. */
export function FileFinderDialog({ onClose, onAttach }: FileFinderDialogProps) {
  const [query, setQuery] = useState("");
  const [candidates, setCandidates] = useState<FileCandidate[]>([]);
  const [chosen, setChosen] = useState<FileCandidate | null>(null);
  const [searching, setSearching] = useState(false);
  const [attaching, setAttaching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [answered, setAnswered] = useState(false);
  const summary = useRead(apiClient.extractionSummary, []);
  const unread = summary.data ? unreadCount(summary.data) : 0;
  // The trimmed query answers belong to, and the search waiting for quiet.
  const current = useRef("");
  const waiting = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => {
    const pending = waiting;
    return () => clearTimeout(pending.current);
  }, []);

  async function search(q: string) {
    setSearching(true);
    setError(null);
    try {
      const answer = await apiClient.searchFiles(q);
      if (current.current !== q) return;
      setCandidates(answer.candidates.slice(0, MAX_CANDIDATES));
      setAnswered(true);
    } catch (failure) {
      if (current.current === q) setError(errorText(failure, "Could not search"));
    } finally {
      if (current.current === q) setSearching(false);
    }
  }

  function changeQuery(text: string) {
    setQuery(text);
    const q = text.trim();
    if (q === current.current) return;
    current.current = q;
    clearTimeout(waiting.current);
    if (q.length < 2) {
      setCandidates([]);
      setAnswered(false);
      setSearching(false);
      return;
    }
    waiting.current = setTimeout(() => void search(q), SEARCH_QUIET_MS);
  }

  async function preview(file: FileCandidate) {
    const { url } = await apiClient.fileUrl(file.fileId);
    await openLink(url);
  }

  async function attach(file: FileCandidate) {
    setAttaching(true);
    setError(null);
    try {
      const bytes = await apiClient.fileBytes(file.fileId);
      onAttach({ filename: file.filename, mimeType: file.mimeType, contentBase64: toBase64(bytes) });
    } catch (failure) {
      setError(errorText(failure, "Could not attach that file"));
    } finally {
      setAttaching(false);
    }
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
      {error && (
        <div className="auth-error" role="alert">
          {error}
        </div>
      )}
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
            <button type="button" className="btn-primary" disabled={attaching} onClick={() => void attach(chosen)}>
              {attaching ? "Attaching…" : "Attach it"}
            </button>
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
