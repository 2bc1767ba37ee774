import { useState, type FormEvent } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { ContactHierarchyNode, ContactMergeProposal, ContactSummary, PendingContact } from "../../core/contract/index.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { indentedName, levelOrder } from "./contactLevels.js";
import { FailureLine } from "../../shell/FailureLine.js";

interface Directory {
  summary: ContactSummary | null;
  levels: ContactHierarchyNode[];
  pending: PendingContact[];
  merges: ContactMergeProposal[];
}

const emptyDirectory: Directory = { summary: null, levels: [], pending: [], merges: [] };
const orEmpty = <T,>(read: Promise<T[]>) => read.catch(() => [] as T[]);
// The mark of the level being added; a level being removed is marked by its id.
const ADDING = "new level";

async function readDirectory(api: ApiClient): Promise<Directory> {
  const [summary, levels, pending, merges] = await Promise.all([
    api.contactSummary().catch(() => null),
    orEmpty(api.contactHierarchy()),
    orEmpty(api.pendingContacts()),
    orEmpty(api.contactMerges()),
  ]);
  return { summary, levels, pending, merges };
}

/** "confidence 87%", or nothing for a confidence that is absent or zero. */
export function confidenceLine(confidence: ContactMergeProposal["confidence"] | null | undefined): string | null {
  const value = Number(confidence ?? 0);
  return Number.isFinite(value) && value !== 0 ? `confidence ${Math.round(value * 100)}%` : null;
}

/** The shared contact directory: its counts, the levels it is shaped by, and what waits for a decision. */
export function CompanyContactsSettings() {
  const managers = useIsOwnerOrAdmin();
  // Read again after every change to the directory; a read that fails leaves its part empty.
  const directory = useRead(readDirectory, []).data ?? emptyDirectory;
  const [name, setName] = useState("");
  const [parentId, setParentId] = useState("");
  // Adding and removing levels, one at a time (marked ADDING, or by the level removed); their
  // failures show in the error line.
  const levels = useWrite<string>();
  // Decisions on what waits for review, marked by the row decided; a refusal becomes a global notice.
  const decisions = useWrite<string>();

  const ordered = levelOrder(directory.levels);
  const addLevel = async (event: FormEvent) => {
    event.preventDefault();
    const trimmed = name.trim();
    if (trimmed === "") return;
    const outcome = await levels.run(ADDING, (api) => api.addContactLevel(trimmed, parentId || null), { fallback: "Could not add that level" });
    if (outcome.done) setName("");
  };
  const removeLevel = (id: string) => void levels.run(id, (api) => api.removeContactLevel(id), { fallback: "Could not remove that level" });
  const decide = (mark: string, write: (api: ApiClient) => Promise<unknown>) => void decisions.run(mark, write, { notice: true });
  const decisionButton = (mark: string, label: string, write: (api: ApiClient) => Promise<unknown>) => (
    <WriteButton className="link-button" busy={decisions.running === mark} busyLabel={label} disabled={decisions.running !== null} onClick={() => decide(mark, write)}>
      {label}
    </WriteButton>
  );

  const { summary, pending, merges } = directory;
  return (
    <section className="settings-section">
      {summary && (
        <dl className="detail-list wide">
          <dt>Company contacts</dt>
          <dd>{summary.company}</dd>
          <dt>Private to their author</dt>
          <dd>{summary.private}</dd>
          <dt>Waiting for review</dt>
          <dd>{summary.pending}</dd>
          <dt>Merged away</dt>
          <dd>{summary.merged}</dd>
        </dl>
      )}
      <FailureLine text={levels.error} />
      <h3>Directory structure</h3>
      <p className="muted small">
        Yours to shape: region, then service, then supplier — or department, then supplier. Nothing is hardcoded and the depth is not fixed.
      </p>
      {ordered.length === 0 ? (
        <p className="muted">No levels yet.</p>
      ) : (
        <ul className="hierarchy-list">
          {ordered.map(({ level, depth }) => (
            <li key={level.id} style={{ paddingLeft: depth * 20 }}>
              <Icon name="chevronRight" size={12} />
              <span className="hierarchy-name">{level.name}</span>
              <span className="muted small">{`${level.contactCount} contacts`}</span>
              {managers && (
                <WriteButton
                  className="link-button danger"
                  busy={levels.running === level.id}
                  busyLabel="Removing…"
                  disabled={levels.running !== null}
                  onClick={() => removeLevel(level.id)}
                >
                  Remove
                </WriteButton>
              )}
            </li>
          ))}
        </ul>
      )}
      {managers && (
        <form className="member-form-row" onSubmit={(event) => void addLevel(event)}>
          <label className="field">
            <span>New level</span>
            <input value={name} placeholder="Level name" onChange={(event) => setName(event.target.value)} />
          </label>
          <label className="field">
            <span>Underneath</span>
            <select value={parentId} onChange={(event) => setParentId(event.target.value)}>
              <option value="">Top level</option>
              {ordered.map((entry) => (
                <option key={entry.level.id} value={entry.level.id}>
                  {indentedName(entry)}
                </option>
              ))}
            </select>
          </label>
          <WriteButton type="submit" className="btn-primary" busy={levels.running === ADDING} busyLabel="Adding…" disabled={levels.running !== null}>
            Add level
          </WriteButton>
        </form>
      )}
      {managers && (
        <>
          <h3>Waiting for review</h3>
          <p className="muted small">
            Contacts a colleague has asked to add to the company directory. Rejecting one leaves it private to them rather than deleting it.
          </p>
          {pending.length === 0 ? (
            <p className="muted">Nothing waiting.</p>
          ) : (
            <table className="data-table">
              <tbody>
                {pending.map((contact) => (
                  <tr key={contact.id}>
                    <td>
                      <strong>{contact.displayName}</strong>
                      <div className="muted small">{[contact.company, contact.roleTitle].filter(Boolean).join(" · ") || "—"}</div>
                    </td>
                    <td className="row-actions">
                      {decisionButton(`${contact.id}:add`, "Add to directory", (api) => api.decideContact(contact.id, true))}
                      {decisionButton(`${contact.id}:keep`, "Keep private", (api) => api.decideContact(contact.id, false))}
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
          <h3>Possible duplicates</h3>
          <p className="muted small">
            Contacts arrive from mail traffic, so duplicates are guaranteed. Zarim suggests; it never merges on its own. Enrichment comes only from mail you already hold.
          </p>
          {merges.length === 0 ? (
            <p className="muted">Nothing suggested.</p>
          ) : (
            <table className="data-table">
              <tbody>
                {merges.map((proposal) => {
                  const confidence = confidenceLine(proposal.confidence);
                  return (
                    <tr key={proposal.id}>
                      <td>
                        <strong>{proposal.reason}</strong>
                        {confidence && <div className="muted small">{confidence}</div>}
                      </td>
                      <td className="row-actions">
                        {decisionButton(`${proposal.id}:merge`, "Merge", (api) => api.decideContactMerge(proposal.id, true))}
                        {decisionButton(`${proposal.id}:apart`, "Not the same person", (api) => api.decideContactMerge(proposal.id, false))}
                      </td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
          )}
        </>
      )}
    </section>
  );
}
