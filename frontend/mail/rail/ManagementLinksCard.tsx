import { useEffect, useRef, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { ManagementRecord, MessageDetail, ObjectType } from "../../core/contract/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";

type Mode = "idle" | "create" | "link";
type Hit = Awaited<ReturnType<ApiClient["managementSearch"]>>[number];

const noHits: Hit[] = [];

export const SEARCH_DELAY_MS = 300;
const MIN_SEARCH = 2;

/** The link between a record and a message, read from the record's related items. */
async function emailLinkId(api: ApiClient, recordId: string, emailId: string): Promise<string> {
  const record = await api.managementRecord(recordId);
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
  // Without the record types a link names its type as the server wrote it, or none.
  const overview = useRead((api) => api.managementOverview(), []).data;
  const setWorkspace = useManagementStore((state) => state.setWorkspace);
  const openRecord = useManagementStore((state) => state.openRecord);
  // A failed load shows no links.
  const linksRead = useRead((api) => api.managementLinksFor("EMAIL", message.id), [message.id]);
  const links = (!linksRead.failed && linksRead.data) || [];
  const [mode, setMode] = useState<Mode>("idle");
  const [search, setSearch] = useState("");
  // The text the records are looked up by, once the typing has paused; null while none is.
  const [lookup, setLookup] = useState<string | null>(null);
  // A failed lookup finds nothing.
  const hits =
    useRead((api) => (lookup === null ? Promise.resolve(noHits) : api.managementSearch(lookup)), [lookup], { failure: { empty: noHits } }).data ?? noHits;
  const write = useWrite();
  const busy = write.running !== null;
  const error = write.error;
  const pendingSearch = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => () => clearTimeout(pendingSearch.current), []);

  const showRecord = (recordId: string) => {
    setWorkspace("management");
    void openRecord(recordId);
  };

  const run = <T,>(action: (api: ApiClient) => Promise<T>) => write.run(true, action, { fallback: "That did not work" });

  const toIdle = () => {
    clearTimeout(pendingSearch.current);
    setMode("idle");
    setSearch("");
    setLookup(null);
  };

  const create = async (type: ObjectType) => {
    const made = await run((api) =>
      api.managementCreateRecord({
        objectKey: type.key,
        title: message.subject || "Untitled",
        links: [{ kind: "EMAIL", id: message.id }],
      }),
    );
    if (!made.done) return;
    toIdle();
    showRecord(made.value.id);
  };

  const link = async (hit: Hit) => {
    const linked = await run((api) => api.managementLink(hit.id, { kind: "EMAIL", id: message.id }));
    if (linked.done) toIdle();
  };

  const unlink = (record: ManagementRecord) => run(async (api) => api.managementUnlink(record.id, await emailLinkId(api, record.id, message.id)));

  const changeSearch = (text: string) => {
    setSearch(text);
    clearTimeout(pendingSearch.current);
    const trimmed = text.trim();
    if (trimmed.length < MIN_SEARCH) {
      setLookup(null);
      return;
    }
    pendingSearch.current = setTimeout(() => setLookup(trimmed), SEARCH_DELAY_MS);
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
