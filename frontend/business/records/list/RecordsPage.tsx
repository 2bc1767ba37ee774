import { useRef, useState, type KeyboardEvent } from "react";
import { useShallow } from "zustand/react/shallow";
import { CreateRecordRequest, inputLimits, type ManagementRecord, type ObjectType, type SavedView, type SavedViewScope } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { useManagementStore, type RecordPreset } from "../../../core/stores/index.js";
import { useManagementOverview, useRecords, useSavedViews } from "../recordReads.js";
import { formatRelativeDay } from "../../../shell/dates.js";
import { FailureLine } from "../../../shell/FailureLine.js";
import { LengthCounter } from "../../../shell/LengthCounter.js";
import { ErrorState } from "../../../shell/StateCards.js";
import { WindowedRows, type RowPlace } from "../../../shell/windowedList/index.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { fieldColumns, fieldValueText, roleOptions, statusLabel } from "../fieldText.js";
import { useCursorFocus, useRowCursor, type CursorRow } from "../../lists/useRowCursor.js";

/** Height of a record's row, taken until it is drawn. */
const RECORD_ROW = 41;
const recordKey = (record: ManagementRecord) => record.id;

const presetTitles: Record<RecordPreset, string> = {
  overdue: "Past their due date",
  mine: "Assigned to you",
  unowned: "Nobody responsible",
  unlinked: "Not connected to anything",
};

/** Enter runs `onEnter`, Escape runs `onEscape`. */
const keys = (onEnter: () => void, onEscape: () => void) => (event: KeyboardEvent) => {
  if (event.key === "Enter") {
    event.preventDefault();
    onEnter();
  } else if (event.key === "Escape") onEscape();
};

// The inline forms keep what was typed until the server has taken it, and say why it did not.

function SaveViewForm({ objectKey, onClose }: { objectKey: string; onClose(): void }) {
  const [name, setName] = useState("");
  const write = useWrite<SavedViewScope>();
  const save = async (scope: SavedViewScope) => {
    const trimmed = name.trim();
    if (!trimmed) return;
    const { search, role } = useManagementStore.getState();
    const filters = { ...(search ? { search } : {}), ...(role ? { role } : {}) };
    const saved = await write.run(scope, (api) => api.managementSaveView(objectKey, { name: trimmed, scope, kind: "TABLE", filters }), { fallback: "The view was not saved" });
    if (!saved.done) return;
    useManagementStore.setState({ activeViewId: saved.value.id });
    setName("");
    onClose();
  };
  return (
    <span className="inline-create tight">
      <input autoFocus value={name} placeholder="Name this view" onChange={(e) => setName(e.target.value)} onKeyDown={keys(() => void save("PRIVATE"), onClose)} />
      <WriteButton className="btn btn-secondary btn-small" busy={write.running === "PRIVATE"} busyLabel="Saving…" onClick={() => void save("PRIVATE")}>
        Just me
      </WriteButton>
      <WriteButton className="btn btn-secondary btn-small" busy={write.running === "ORGANIZATION"} busyLabel="Saving…" onClick={() => void save("ORGANIZATION")}>
        Whole workspace
      </WriteButton>
      <button type="button" className="link-button small" onClick={onClose}>
        Cancel
      </button>
      <FailureLine text={write.error} />
    </span>
  );
}

function ViewBar({ objectKey }: { objectKey: string }) {
  const { activeViewId, search, role } = useManagementStore(useShallow((s) => ({ activeViewId: s.activeViewId, search: s.search, role: s.role })));
  const views = useSavedViews(objectKey).data ?? [];
  const [saving, setSaving] = useState(false);
  const write = useWrite();
  const store = useManagementStore.getState;
  const remove = async (view: SavedView) => {
    const removed = await write.run(true, (api) => api.managementDeleteView(view.id), { fallback: "The view was not deleted" });
    if (removed.done && store().activeViewId === view.id) store().applyView(null);
  };
  return (
    <div className="view-bar">
      {views.map((view) => (
        <span key={view.id} className="view-chip-wrap">
          <button type="button" className={view.id === activeViewId ? "chip is-literal is-active" : "chip is-literal"} aria-pressed={view.id === activeViewId} onClick={() => store().applyView(view)}>
            {view.name}
            {view.scope !== "PRIVATE" && <Icon name="users" size={11} />}
          </button>
          <button type="button" className="icon-button" title="Delete this view" onClick={() => void remove(view)}>
            <Icon name="x" size={11} />
          </button>
        </span>
      ))}
      <FailureLine text={write.error} />
      {saving ? (
        <SaveViewForm objectKey={objectKey} onClose={() => setSaving(false)} />
      ) : (
        (search !== "" || role !== null) && (
          <button type="button" className="link-button small" onClick={() => setSaving(true)}>
            <Icon name="plus" size={12} /> Save this view
          </button>
        )
      )}
    </div>
  );
}

const titleLimits = inputLimits(CreateRecordRequest.shape.title);

function NewRecordForm({ type, onClose }: { type: ObjectType; onClose(): void }) {
  const [title, setTitle] = useState("");
  const write = useWrite();
  const create = async () => {
    const trimmed = title.trim();
    const { objectKey, role } = useManagementStore.getState();
    if (!trimmed || !objectKey) return;
    const created = await write.run(true, (api) => api.managementCreateRecord({ objectKey, title: trimmed, ...(role ? { data: { roles: [role] } } : {}) }), {
      fallback: "That record was not created",
    });
    if (!created.done) return;
    setTitle("");
    onClose();
    useManagementStore.getState().openRecord(created.value.id);
  };
  return (
    <div className="inline-create">
      <input autoFocus value={title} placeholder={`Name of the ${type.nameSingular.toLowerCase()}`} {...titleLimits} onChange={(e) => setTitle(e.target.value)} onKeyDown={keys(() => void create(), onClose)} />
      <LengthCounter value={title} max={titleLimits.maxLength} />
      <WriteButton className="btn btn-primary" busy={write.running !== null} busyLabel="Creating…" onClick={() => void create()}>
        Create
      </WriteButton>
      <button type="button" className="link-button small" onClick={onClose}>
        Cancel
      </button>
      <FailureLine text={write.error} />
    </div>
  );
}

const openRecord = (record: ManagementRecord) => useManagementStore.getState().openRecord(record.id);

function RecordRow({ record, type, place, cursor }: { record: ManagementRecord; type: ObjectType | undefined; place: RowPlace; cursor: CursorRow }) {
  const row = useRef<HTMLTableRowElement>(null);
  const { focus, ...keys } = cursor;
  useCursorFocus(row, focus);
  return (
    <tr ref={row} onClick={() => openRecord(record)} {...keys} {...place}>
      <td className="col-code">{record.code ?? "—"}</td>
      <td className="col-title">{record.title}</td>
      {!type && <td>{record.objectName ?? ""}</td>}
      <td>
        {record.status ? (
          <span className={`status-chip status-${record.status.toLowerCase()}`}>{statusLabel(type, record.status)}</span>
        ) : (
          <span className="muted">—</span>
        )}
      </td>
      {fieldColumns(type).map((field) => (
        <td key={field.key}>{fieldValueText(record.data[field.key]) ?? "—"}</td>
      ))}
      <td>{record.ownerName ?? "Nobody"}</td>
      <td className="col-when">{formatRelativeDay(record.lastActivityAt)}</td>
    </tr>
  );
}

/** The records of one type, or of a preset across types: search, role chips, saved views and a quick create. */
export function RecordsPage() {
  const overview = useManagementOverview().data;
  const list = useManagementStore(useShallow((s) => ({ objectKey: s.objectKey, preset: s.preset, search: s.search, role: s.role })));
  const { objectKey, preset, search, role } = list;
  const read = useRecords(list);
  const records = read.data ?? [];
  const recordsLoading = read.loading;
  const [creating, setCreating] = useState(false);
  const type = objectKey === null ? undefined : overview?.objectTypes.find((t) => t.key === objectKey);
  const heading = type?.namePlural ?? (preset ? presetTitles[preset] : "Records");
  const roles = roleOptions(type);
  const columns = fieldColumns(type);
  const store = useManagementStore.getState;
  const cursor = useRowCursor(records.length, (index) => {
    const record = records[index];
    if (record) openRecord(record);
  });
  const count = read.failed ? null : recordsLoading ? "Loading…" : `${records.length} ${records.length === 1 ? "record" : "records"}`;
  return (
    <div className="records-view">
      <div className="records-head">
        <div>
          <h1>{heading}</h1>
          {count && <p className="muted small">{count}</p>}
        </div>
        <div className="records-actions">
          <label className="records-search">
            <Icon name="search" size={14} />
            <input type="search" value={search} placeholder={`Search ${heading.toLowerCase()}`} onChange={(e) => store().setSearch(e.target.value)} />
          </label>
          {type && (
            <button type="button" className="btn btn-primary" onClick={() => setCreating(true)}>
              <Icon name="plus" size={14} /> New {type.nameSingular.toLowerCase()}
            </button>
          )}
        </div>
      </div>
      {type && objectKey && <ViewBar objectKey={objectKey} />}
      {roles.length > 0 && (
        <div className="chip-row tight">
          <button type="button" className={role === null ? "chip is-active" : "chip"} aria-pressed={role === null} onClick={() => store().setRole(null)}>
            All
          </button>
          {roles.map((option) => (
            <button key={option.key} type="button" className={role === option.key ? "chip is-literal is-active" : "chip is-literal"} aria-pressed={role === option.key} onClick={() => store().setRole(option.key)}>
              {option.label}
            </button>
          ))}
        </div>
      )}
      {creating && type && <NewRecordForm type={type} onClose={() => setCreating(false)} />}
      {read.failed ? (
        <ErrorState message={errorText(read.error, "The records could not be loaded")} onRetry={read.reload} />
      ) : records.length === 0 && !recordsLoading ? (
        <div className="empty-state">
          <h3>Nothing here yet</h3>
          <p>
            {type
              ? `Create a ${type.nameSingular.toLowerCase()}, or make one straight from a message in Mail so it arrives with the email attached.`
              : "Nothing matches this view, which is the good outcome."}
          </p>
        </div>
      ) : (
        <div className="table-wrap">
          <table className="record-table" aria-rowcount={records.length + 1}>
            <thead>
              <tr>
                <th className="col-code">Code</th>
                <th>Name</th>
                {!type && <th>Object</th>}
                <th>Status</th>
                {columns.map((field) => (
                  <th key={field.key}>{field.label}</th>
                ))}
                <th>Owner</th>
                <th className="col-when">Last activity</th>
              </tr>
            </thead>
            <WindowedRows as="tbody" columns={columns.length + (type ? 5 : 6)} rows={records} keyOf={recordKey} estimate={RECORD_ROW} selected={cursor.moving}>
              {(record, index, place) => <RecordRow key={record.id} record={record} type={type} place={place} cursor={cursor.rowAt(index)} />}
            </WindowedRows>
          </table>
        </div>
      )}
    </div>
  );
}
