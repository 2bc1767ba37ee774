import { useEffect, useRef, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { errorText } from "../../core/errorText.js";
import type { ManagementRecord, MessageDetail, ObjectType } from "../../core/contract/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";

type Mode = "idle" | "create" | "link";
type Hit = Awaited<ReturnType<typeof apiClient.managementSearch>>[number];

export const SEARCH_DELAY_MS = 300;
const MIN_SEARCH = 2;

/** The link between a record and a message, read from the record's related items. */
async function emailLinkId(recordId: string, emailId: string): Promise<string> {
  const record = await apiClient.managementRecord(recordId);
  const link = record.related.find((item) => item.kind === "EMAIL" && item.id === emailId);
  if (!link) throw new Error("That link is already gone");
  return link.linkId;
}

const typeName = (record: ManagementRecord, types: ObjectType[]) =>
  record.objectName ?? types.find((type) => type.id === record.objectTypeId)?.nameSingular ?? null;

/**
 * The Business records the open message is linked to, and making or finding one to link. Mount
 * it keyed by the message, so that each message starts idle with its own links.
 */
export function ManagementLinksCard({ message }: { message: MessageDetail }) {
  const overview = useManagementStore((state) => state.overview);
  const loadOverview = useManagementStore((state) => state.loadOverview);
  const setWorkspace = useManagementStore((state) => state.setWorkspace);
  const openRecord = useManagementStore((state) => state.openRecord);
  const [links, setLinks] = useState<ManagementRecord[]>([]);
  const [linksVersion, setLinksVersion] = useState(0);
  const [mode, setMode] = useState<Mode>("idle");
  const [search, setSearch] = useState("");
  const [hits, setHits] = useState<Hit[]>([]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const pendingSearch = useRef<ReturnType<typeof setTimeout>>(undefined);
  const overviewAsked = useRef(false);

  useEffect(() => {
    if (overview || overviewAsked.current) return;
    overviewAsked.current = true;
    void loadOverview();
  }, [overview, loadOverview]);

  useEffect(() => {
    let live = true;
    apiClient.managementLinksFor("EMAIL", message.id).then(
      (records) => live && setLinks(records),
      () => live && setLinks([]),
    );
    return () => {
      live = false;
    };
  }, [message.id, linksVersion]);

  useEffect(() => () => clearTimeout(pendingSearch.current), []);

  const reloadLinks = () => setLinksVersion((version) => version + 1);
  const showRecord = (recordId: string) => {
    setWorkspace("management");
    void openRecord(recordId);
  };

  async function run(action: () => Promise<void>) {
    setBusy(true);
    setError(null);
    try {
      await action();
    } catch (failure) {
      setError(errorText(failure, "That did not work"));
    } finally {
      setBusy(false);
    }
  }

  const toIdle = () => {
    clearTimeout(pendingSearch.current);
    setMode("idle");
    setSearch("");
    setHits([]);
  };

  const create = (type: ObjectType) =>
    run(async () => {
      const record = await apiClient.managementCreateRecord({
        objectKey: type.key,
        title: message.subject || "Untitled",
        links: [{ kind: "EMAIL", id: message.id }],
      });
      toIdle();
      reloadLinks();
      showRecord(record.id);
    });

  const link = (hit: Hit) =>
    run(async () => {
      await apiClient.managementLink(hit.id, { kind: "EMAIL", id: message.id });
      toIdle();
      reloadLinks();
    });

  const unlink = (record: ManagementRecord) =>
    run(async () => {
      await apiClient.managementUnlink(record.id, await emailLinkId(record.id, message.id));
      reloadLinks();
    });

  const changeSearch = (text: string) => {
    setSearch(text);
    clearTimeout(pendingSearch.current);
    const trimmed = text.trim();
    if (trimmed.length < MIN_SEARCH) {
      setHits([]);
      return;
    }
    pendingSearch.current = setTimeout(() => {
      apiClient.managementSearch(trimmed).then(setHits, () => setHits([]));
    }, SEARCH_DELAY_MS);
  };

  const types = overview?.objectTypes ?? [];
  return (
    <section className="context-card">
      <div className="context-card-head">
        <Icon name="grid" size={14} />
        <strong>Management</strong>
      </div>
      {links.length === 0 ? (
        <p className="muted">This message does not belong to a record yet.</p>
      ) : (
        <ul className="plain-list">
          {links.map((record) => {
            const name = typeName(record, types);
            return (
              <li key={record.id}>
                <button type="button" className="link-button" onClick={() => showRecord(record.id)}>
                  {`${record.code ? `${record.code} · ` : ""}${record.title}`}
                </button>
                {name && <span className="muted">{` · ${name}`}</span>}
                <button
                  type="button"
                  className="icon-button"
                  title="Unlink this message"
                  aria-label="Unlink this message"
                  disabled={busy}
                  onClick={() => void unlink(record)}
                >
                  <Icon name="unlink" size={13} />
                </button>
              </li>
            );
          })}
        </ul>
      )}
      {mode === "idle" && (
        <div className="row-actions">
          <button type="button" className="btn-secondary" onClick={() => setMode("create")}>
            Create record
          </button>
          <button type="button" className="btn-ghost" onClick={() => setMode("link")}>
            Link to existing
          </button>
        </div>
      )}
      {mode === "create" && (
        <div className="row-actions">
          {types.map((type) => (
            <button key={type.id} type="button" className="btn-secondary" disabled={busy} onClick={() => void create(type)}>
              {`New ${type.nameSingular.toLowerCase()}`}
            </button>
          ))}
          <button type="button" className="btn-ghost" onClick={toIdle}>
            Cancel
          </button>
        </div>
      )}
      {mode === "link" && (
        <div className="inline-form">
          <input
            className="field"
            aria-label="Find a record"
            placeholder="Find a record"
            value={search}
            autoFocus
            onChange={(event) => changeSearch(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === "Enter" && hits[0]) void link(hits[0]);
              if (event.key === "Escape") toIdle();
            }}
          />
          {hits.length > 0 ? (
            <ul className="plain-list">
              {hits.map((hit) => (
                <li key={hit.id}>
                  <button type="button" className="link-button" disabled={busy} onClick={() => void link(hit)}>
                    {hit.title}
                  </button>
                </li>
              ))}
            </ul>
          ) : (
            search.trim().length >= MIN_SEARCH && <p className="muted">Nothing matches. It may be one to create instead.</p>
          )}
          <button type="button" className="btn-ghost" onClick={toIdle}>
            Cancel
          </button>
        </div>
      )}
      {error && <p className="muted">{error}</p>}
    </section>
  );
}
