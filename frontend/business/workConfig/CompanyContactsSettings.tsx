import { useCallback, useEffect, useRef, useState, type FormEvent } from "react";
import { apiClient } from "../../core/api/index.js";
import type { ContactHierarchyNode, ContactMergeProposal, ContactSummary, PendingContact } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { Icon } from "../../styles/icons/Icon.js";
import { indentedName, levelOrder } from "./contactLevels.js";

interface Directory {
  summary: ContactSummary | null;
  levels: ContactHierarchyNode[];
  pending: PendingContact[];
  merges: ContactMergeProposal[];
}

const emptyDirectory: Directory = { summary: null, levels: [], pending: [], merges: [] };
const orEmpty = <T,>(read: Promise<T[]>) => read.catch(() => [] as T[]);

async function readDirectory(): Promise<Directory> {
  const [summary, levels, pending, merges] = await Promise.all([
    apiClient.contactSummary().catch(() => null),
    orEmpty(apiClient.contactHierarchy()),
    orEmpty(apiClient.pendingContacts()),
    orEmpty(apiClient.contactMerges()),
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
  const [directory, setDirectory] = useState<Directory>(emptyDirectory);
  const [name, setName] = useState("");
  const [parentId, setParentId] = useState("");
  const [error, setError] = useState<string | null>(null);
  const newest = useRef(0);

  const load = useCallback(async () => {
    const mine = ++newest.current;
    const read = await readDirectory();
    if (mine !== newest.current) return;
    setError(null);
    setDirectory(read);
  }, []);
  useEffect(() => {
    void load();
    return () => {
      newest.current += 1;
    };
  }, [load]);

  const ordered = levelOrder(directory.levels);
  const addLevel = async (event: FormEvent) => {
    event.preventDefault();
    const trimmed = name.trim();
    if (trimmed === "") return;
    try {
      await apiClient.addContactLevel(trimmed, parentId || null);
      setName("");
    } catch (failure) {
      setError(errorText(failure, "Could not add that level"));
      return;
    }
    await load();
  };
  const removeLevel = async (id: string) => {
    try {
      await apiClient.removeContactLevel(id);
    } catch (failure) {
      setError(errorText(failure, "Could not remove that level"));
      return;
    }
    await load();
  };
  // A refused decision is not caught here: it becomes a global notice and the lists stay.
  const decide = async (write: () => Promise<unknown>) => {
    await write();
    await load();
  };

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
      {error && <p className="auth-error">{error}</p>}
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
                <button type="button" className="link-button danger" onClick={() => void removeLevel(level.id)}>
                  Remove
                </button>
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
          <button type="submit" className="btn-primary">
            Add level
          </button>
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
                      <button type="button" className="link-button" onClick={() => void decide(() => apiClient.decideContact(contact.id, true))}>
                        Add to directory
                      </button>
                      <button type="button" className="link-button" onClick={() => void decide(() => apiClient.decideContact(contact.id, false))}>
                        Keep private
                      </button>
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
                        <button type="button" className="link-button" onClick={() => void decide(() => apiClient.decideContactMerge(proposal.id, true))}>
                          Merge
                        </button>
                        <button type="button" className="link-button" onClick={() => void decide(() => apiClient.decideContactMerge(proposal.id, false))}>
                          Not the same person
                        </button>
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
