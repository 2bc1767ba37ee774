import { useEffect, useId, useRef, useState } from "react";
import type { FieldDefinition, ManagementRecordDetail, ObjectType, RecordActivityEntry, RelatedLink, UpdateRecordRequest } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { useMailStore, useManagementStore, useNavigationStore, useWorkStore } from "../../../core/stores/index.js";
import { formatRelativeDay } from "../../../shell/dates.js";
import { FailureLine } from "../../../shell/FailureLine.js";
import { fieldMarks, type FieldMarks } from "../../../shell/fieldRefusal.js";
import { useHeadingFocus } from "../../../shell/focusMoves.js";
import { ErrorState } from "../../../shell/StateCards.js";
import { useWrite, type Write } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { fieldEditText, fieldOptions, fieldValueText } from "../fieldText.js";
import { useRecord, useRecordActivity } from "../recordReads.js";
import { RecordMetricsStrip } from "./RecordMetricsStrip.js";
import { activityHeading, activityMoment, changeLines, linkGroups, relationLabel, trustLabel } from "./recordText.js";
import { RelationPicker } from "./RelationPicker.js";
import { SalesLinesPanel } from "../../sales/index.js";

const linksShown = 8;

const NOT_SAVED = "That change was not saved";

/** Sends a change of the record; what it changes is read again once the server has taken it. */
const update = <K,>(write: Write<K>, mark: K, record: ManagementRecordDetail, change: UpdateRecordRequest) =>
  write.run(mark, (api) => api.managementUpdateRecord(record.id, change), { fallback: NOT_SAVED });

/** The writes of the open record that have landed, counted, and how a part says one of its own did. */
interface Landings {
  count: number;
  landed(): void;
}

/** The part's failure goes once a write of the record lands, its own or another part's. */
function useFailureGoesOnLanding(write: Write<unknown>, landings: Landings) {
  const { clearError } = write;
  useEffect(clearError, [landings.count, clearError]);
}

/** Runs a write and counts it among the record's landings when it lands. */
async function counted<T extends { done: boolean }>(landings: Landings, writing: Promise<T>): Promise<T> {
  const outcome = await writing;
  if (outcome.done) landings.landed();
  return outcome;
}

function emailAbout(record: ManagementRecordDetail) {
  useMailStore.getState().openCompose({ subject: record.code ? `${record.code} — ${record.title}` : record.title });
  useManagementStore.getState().setWorkspace("mail");
}

function openLink(link: RelatedLink) {
  const management = useManagementStore.getState();
  if (link.kind === "RECORD") return management.openRecord(link.id);
  if (link.kind === "EMAIL") {
    management.setWorkspace("mail");
    useNavigationStore.getState().setView("mail");
    void useMailStore.getState().selectMessage(link.id);
  } else if (link.kind === "REFERENCE") {
    management.setWorkspace("mail");
    void useWorkStore
      .getState()
      .openReference(link.id)
      .then(() => useNavigationStore.getState().setView("references"));
  }
}

function RecordHead({ record, landings }: { record: ManagementRecordDetail; landings: Landings }) {
  const store = useManagementStore.getState;
  const heading = useHeadingFocus();
  const write = useWrite();
  useFailureGoesOnLanding(write, landings);
  return (
    <div className="record-head">
      <button type="button" className="link-button small" onClick={() => store().closeRecord()}>
        <Icon name="chevronLeft" size={14} /> {record.objectType.namePlural}
      </button>
      <div className="record-title">
        <h1 ref={heading}>{record.title}</h1>
        {record.code && <span className="record-code">{record.code}</span>}
      </div>
      <div className="record-head-actions">
        <select aria-label="Status" value={record.status ?? ""} onChange={(e) => void counted(landings, update(write, true, record, { status: e.target.value }))}>
          {record.objectType.statuses.map((status) => (
            <option key={status.key} value={status.key}>
              {status.label}
            </option>
          ))}
        </select>
        <button type="button" className="btn btn-secondary" onClick={() => emailAbout(record)}>
          <Icon name="mail" size={14} /> Email about this
        </button>
      </div>
      <FailureLine text={write.error} />
    </div>
  );
}

/** A single-select field with choices: picked from them, or emptied; a value kept from before stays offered. */
function ChoiceField({ field, value, marks, onPick }: { field: FieldDefinition; value: unknown; marks: FieldMarks; onPick(choice: string | null): void }) {
  const current = fieldEditText(value);
  const options = fieldOptions(field);
  const kept = current !== "" && !options.some((option) => option.key === current);
  return (
    <select aria-label={field.label} {...marks} value={current} onChange={(e) => onPick(e.target.value || null)}>
      <option value="">—</option>
      {kept && <option value={current}>{current}</option>}
      {options.map((option) => (
        <option key={option.key} value={option.key}>
          {option.label}
        </option>
      ))}
    </select>
  );
}

interface Edit {
  key: string;
  text: string;
  /** The text the editor opened with; saving it unchanged writes nothing. */
  opened: string;
  saving: boolean;
}

/**
 * The fields of the record, each edited in place: Enter or leaving the editor saves once, Escape
 * never does. An editor keeps its text until the server has taken it; a refused or failed save
 * leaves it open with the text and the reason.
 */
function RecordFields({ record, landings }: { record: ManagementRecordDetail; landings: Landings }) {
  const [editing, setEditing] = useState<Edit | null>(null);
  const [failure, setFailure] = useState<{ key: string; text: string } | null>(null);
  const failureId = useId();
  const marksOf = (key: string) => fieldMarks(failure && { text: failure.text, fields: [failure.key] }, key, failureId);
  // The edit being made, read and marked in one step so that Enter and the blur after it save once.
  const open = useRef<Edit | null>(null);
  const show = (edit: Edit | null) => {
    open.current = edit;
    setEditing(edit);
  };
  // The field whose editor Enter or Escape closed: its value takes the focus back when drawn again.
  const refocus = useRef<string | null>(null);
  const valueRef = (key: string) => (button: HTMLButtonElement | null) => {
    if (button && refocus.current === key) {
      refocus.current = null;
      button.focus();
    }
  };
  // Every field saves through it; a save's failure is shown at its own field.
  const write = useWrite<string>();
  /** Saves the open edit; true when nothing is left open (no change, or the server took it). */
  async function commit(): Promise<boolean> {
    const edit = open.current;
    if (!edit) return true;
    if (edit.saving) return false;
    const text = edit.text.trim();
    if (text === edit.opened.trim()) {
      show(null);
      return true;
    }
    show({ ...edit, saving: true });
    setFailure(null);
    const saved = await counted(landings, update(write, edit.key, record, { data: { [edit.key]: text === "" ? null : text } }));
    if (!saved.done) {
      // The editor stays open with the reason, and the focus with it.
      refocus.current = null;
      show({ ...edit, saving: false });
      setFailure({ key: edit.key, text: saved.text ?? NOT_SAVED });
      return false;
    }
    show(null);
    return true;
  }
  const begin = (field: FieldDefinition) => {
    // A changed field is saved first and stays open if the save is refused.
    const edit = open.current;
    if (edit && (edit.saving || edit.text.trim() !== edit.opened.trim())) return void commit();
    const opened = fieldEditText(record.data[field.key]);
    setFailure(null);
    show({ key: field.key, text: opened, opened, saving: false });
  };
  const type = (text: string) => {
    if (open.current && !open.current.saving) show({ ...open.current, text });
  };
  const pick = async (field: FieldDefinition, id: string | null) => {
    setFailure(null);
    const saved = await counted(landings, update(write, field.key, record, { data: { [field.key]: id } }));
    if (!saved.done) setFailure({ key: field.key, text: saved.text ?? NOT_SAVED });
    return saved.done;
  };
  return (
    <section>
      <h2>Details</h2>
      <dl className="record-fields">
        {(record.objectType.fields ?? []).map((field) => (
          <div key={field.key} className="field-row">
            <dt>{field.label}</dt>
            <dd>
              {field.kind === "RELATION" ? (
                <RelationPicker field={field} label={relationLabel(field, record.related)} onPick={(id) => pick(field, id)} />
              ) : field.kind === "SELECT" && fieldOptions(field).length > 0 ? (
                <ChoiceField field={field} value={record.data[field.key]} marks={marksOf(field.key)} onPick={(choice) => void pick(field, choice)} />
              ) : editing?.key === field.key ? (
                <input
                  autoFocus
                  aria-label={field.label}
                  value={editing.text}
                  readOnly={editing.saving}
                  aria-busy={editing.saving}
                  {...marksOf(field.key)}
                  onChange={(e) => type(e.target.value)}
                  onBlur={() => void commit()}
                  onKeyDown={(e) => {
                    if (e.key === "Enter") {
                      e.preventDefault();
                      refocus.current = field.key;
                      void commit();
                    } else if (e.key === "Escape" && !editing.saving) {
                      refocus.current = field.key;
                      setFailure(null);
                      show(null);
                    }
                  }}
                />
              ) : (
                <button ref={valueRef(field.key)} type="button" className="field-value" onClick={() => begin(field)}>
                  {fieldValueText(record.data[field.key]) ?? "Add"}
                </button>
              )}
              {failure?.key === field.key && <FailureLine text={failure.text} id={failureId} />}
            </dd>
          </div>
        ))}
        <div className="field-row">
          <dt>Owner</dt>
          <dd>{record.ownerName ?? "Nobody"}</dd>
        </div>
        <div className="field-row">
          <dt>Source</dt>
          <dd>
            <span className={`trust-chip trust-${record.trust.toLowerCase()}`}>{trustLabel(record.trust)}</span>
          </dd>
        </div>
      </dl>
    </section>
  );
}

function RecordConnections({ record, landings }: { record: ManagementRecordDetail; landings: Landings }) {
  const groups = linkGroups(record.related);
  const write = useWrite();
  useFailureGoesOnLanding(write, landings);
  const unlink = (link: RelatedLink) =>
    counted(landings, write.run(true, (api) => api.managementUnlink(record.id, link.linkId), { fallback: "That link was not removed" }));
  return (
    <section className="record-related">
      <h2>Connected</h2>
      <FailureLine text={write.error} />
      {groups.length === 0 && <p className="muted">Nothing is linked yet. Open a message in Mail and link it here, and this record starts carrying its own history.</p>}
      {groups.map((group) => (
        <div key={group.kind} className="related-group">
          <h3>
            <Icon name={group.icon} size={14} /> {group.heading} · {group.links.length}
          </h3>
          <ul>
            {group.links.slice(0, linksShown).map((link) => (
              <li key={link.linkId}>
                <button type="button" className="link-button" onClick={() => openLink(link)}>
                  {link.label}
                  {link.role && ` · ${link.role}`}
                </button>
                <button type="button" className="icon-button" title="Unlink" onClick={() => void unlink(link)}>
                  <Icon name="unlink" size={12} />
                </button>
              </li>
            ))}
          </ul>
        </div>
      ))}
    </section>
  );
}

function RecordActivity({ activity, type }: { activity: RecordActivityEntry[]; type: ObjectType }) {
  return (
    <section className="record-activity">
      <h2>Activity</h2>
      {activity.length === 0 ? (
        <p className="muted">Nothing recorded yet.</p>
      ) : (
        <ol className="timeline">
          {activity.map((entry) => {
            const changes = changeLines(entry, type);
            return (
              <li key={entry.id}>
                <span className="timeline-dot" aria-hidden="true" />
                <div>
                  <strong>{activityHeading(entry.action)}</strong>
                  <span className="muted">
                    {entry.actorName ?? "Zarim"} · {formatRelativeDay(activityMoment(entry))}
                  </span>
                  {changes.length > 0 && (
                    <ul className="change-list">
                      {changes.map((change) => (
                        <li key={change.name}>
                          <span className="muted">{change.name}</span>{" "}
                          {change.before !== null && (
                            <>
                              <s>{change.before}</s> →{" "}
                            </>
                          )}
                          <strong>{change.after}</strong>
                        </li>
                      ))}
                    </ul>
                  )}
                </div>
              </li>
            );
          })}
        </ol>
      )}
    </section>
  );
}

/** One record: its head, figures, fields, links and history; every change reads it again from the server. */
export function RecordDetail() {
  const recordId = useManagementStore((s) => s.recordId);
  if (recordId === null) return <p className="muted">Nothing selected.</p>;
  return <OpenRecord key={recordId} recordId={recordId} />;
}

/** The record open; read again in place after a change, so its page (and the focus in it) stays until the answer. */
function OpenRecord({ recordId }: { recordId: string }) {
  const read = useRecord(recordId);
  const activity = useRecordActivity(recordId).data ?? [];
  const record = read.data;
  const [landed, setLanded] = useState(0);
  const landings: Landings = { count: landed, landed: () => setLanded((count) => count + 1) };
  if (!record) return read.failed ? <ErrorState message={errorText(read.error, "That record could not be opened")} onRetry={read.reload} /> : <p className="muted">Opening…</p>;
  return (
    <div className="record-detail">
      <RecordHead record={record} landings={landings} />
      {read.failed && <FailureLine text={errorText(read.error, "That record could not be read again")} onRetry={read.reload} />}
      {record.metrics && <RecordMetricsStrip metrics={record.metrics} />}
      <div className="record-body">
        <RecordFields record={record} landings={landings} />
        <SalesLinesPanel record={record} />
        <RecordConnections record={record} landings={landings} />
        <RecordActivity activity={activity} type={record.objectType} />
      </div>
    </div>
  );
}
