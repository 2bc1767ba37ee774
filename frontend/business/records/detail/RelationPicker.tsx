import { useEffect, useRef, useState } from "react";
import { apiClient } from "../../../core/api/index.js";
import type { FieldDefinition } from "../../../core/contract/index.js";
import { Icon } from "../../../styles/icons/Icon.js";

/** Quiet time after the last keystroke before a search goes out. */
export const relationSearchDelayMs = 300;
const shortest = 2;
const shown = 6;

interface Found {
  id: string;
  code: string | null;
  title: string;
}

/** Picks the record a relation field points at, by searching records of its target type. */
export function RelationPicker({ field, label, onPick }: { field: FieldDefinition; label: string | null; onPick(recordId: string | null): void }) {
  const [open, setOpen] = useState(false);
  const [text, setText] = useState("");
  const [results, setResults] = useState<Found[]>([]);
  const pending = useRef<ReturnType<typeof setTimeout> | null>(null);
  const searches = useRef(0);
  const targetKey = typeof field.config.targetKey === "string" ? field.config.targetKey : null;

  const cancel = () => {
    if (pending.current) clearTimeout(pending.current);
    pending.current = null;
  };
  useEffect(() => cancel, []);

  const change = (value: string) => {
    setText(value);
    cancel();
    const search = ++searches.current;
    const query = value.trim();
    if (query.length < shortest) return setResults([]);
    pending.current = setTimeout(() => {
      pending.current = null;
      apiClient.managementSearch(query).then(
        (found) => {
          if (search !== searches.current) return;
          setResults(found.filter((record) => targetKey === null || record.objectKey === targetKey).slice(0, shown));
        },
        () => {
          if (search === searches.current) setResults([]);
        },
      );
    }, relationSearchDelayMs);
  };

  const pick = (recordId: string) => {
    onPick(recordId);
    setOpen(false);
  };

  if (!open)
    return (
      <span className="relation-value">
        <button type="button" className="field-value" onClick={() => setOpen(true)}>
          {label ?? "Add"}
        </button>
        {label !== null && (
          <button type="button" className="icon-button" title="Clear" onClick={() => onPick(null)}>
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
            pick(results[0].id);
          } else if (e.key === "Escape") setOpen(false);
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
              pick(record.id);
            }}
            onClick={() => pick(record.id)}
          >
            {record.code ? `${record.code} · ` : ""}
            {record.title}
          </button>
        ))}
      </div>
      <button type="button" className="link-button small" onClick={() => setOpen(false)}>
        Cancel
      </button>
    </div>
  );
}
