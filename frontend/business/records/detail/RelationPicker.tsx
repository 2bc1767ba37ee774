import { useEffect, useRef, useState } from "react";
import type { FieldDefinition, ManagementRecord } from "../../../core/contract/index.js";
import { useRead } from "../../../shell/useRead.js";
import { Icon } from "../../../styles/icons/Icon.js";

/** Quiet time after the last keystroke before a search goes out. */
export const relationSearchDelayMs = 300;
const shortest = 2;
const shown = 6;

const nothingFound: (ManagementRecord & { objectKey: string })[] = [];

interface RelationPickerProps {
  field: FieldDefinition;
  label: string | null;
  /** Sets the relation; resolves true once the server has taken it. */
  onPick(recordId: string | null): Promise<boolean>;
}

/**
 * Picks the record a relation field points at, by searching records of its target type. The picker
 * stays open with its search until the pick is taken, so a failed save loses nothing.
 */
export function RelationPicker({ field, label, onPick }: RelationPickerProps) {
  const [open, setOpen] = useState(false);
  // A pick under way; the press and the click of one choice pick once.
  const picking = useRef(false);
  const [text, setText] = useState("");
  // The text searched for once typing has paused; empty while it is too short.
  const [query, setQuery] = useState("");
  const pending = useRef<ReturnType<typeof setTimeout> | null>(null);
  const targetKey = typeof field.config.targetKey === "string" ? field.config.targetKey : null;
  // A failed search offers nothing.
  const found = useRead((api) => (query === "" ? Promise.resolve(nothingFound) : api.managementSearch(query)), [query], { failure: { empty: nothingFound } });
  const results = (found.data ?? nothingFound).filter((record) => targetKey === null || record.objectKey === targetKey).slice(0, shown);

  const cancel = () => {
    if (pending.current) clearTimeout(pending.current);
    pending.current = null;
  };
  useEffect(() => cancel, []);

  const change = (value: string) => {
    setText(value);
    cancel();
    const typed = value.trim();
    if (typed.length < shortest) return setQuery("");
    pending.current = setTimeout(() => {
      pending.current = null;
      setQuery(typed);
    }, relationSearchDelayMs);
  };

  // Closing forgets the search, so that nothing is searched again while the picker is shut.
  const close = () => {
    cancel();
    setOpen(false);
    setText("");
    setQuery("");
  };
  const pick = async (recordId: string) => {
    if (picking.current) return;
    picking.current = true;
    const taken = await onPick(recordId);
    picking.current = false;
    if (taken) close();
  };

  if (!open)
    return (
      <span className="relation-value">
        <button type="button" className="field-value" onClick={() => setOpen(true)}>
          {label ?? "Add"}
        </button>
        {label !== null && (
          <button type="button" className="icon-button" title="Clear" onClick={() => void onPick(null)}>
            <Icon name="x" size={12} />
          </button>
        )}
      </span>
    );
  return (
    <div className="relation-picker">
      <input
        autoFocus
        value={text}
        placeholder="Search"
        onChange={(e) => change(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter" && results[0]) {
            e.preventDefault();
            void pick(results[0].id);
          } else if (e.key === "Escape") close();
        }}
      />
      <div className="choice-list">
        {results.map((record) => (
          <button
            key={record.id}
            type="button"
            className="choice"
            onMouseDown={(e) => {
              e.preventDefault();
              void pick(record.id);
            }}
            onClick={() => void pick(record.id)}
          >
            {record.code ? `${record.code} · ` : ""}
            {record.title}
          </button>
        ))}
      </div>
      <button type="button" className="link-button small" onClick={close}>
        Cancel
      </button>
    </div>
  );
}
