import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { HandoverPreview } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ColleagueOptions } from "../requests/ColleagueOptions.js";
import { fetchColleagues, type Colleague } from "../requests/colleagues.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { dueDayText } from "../requests/requestRows.js";

export interface HandoverPanelProps {
  /** Called by "See the requests" after a handover. */
  onDone: () => void;
}

const EMPTY: HandoverPreview = { todos: [], references: [] };

const noColleagues: Colleague[] = [];
// A failed preview counts as nothing to hand over; a failed colleague load offers nobody.
const readPreview = (api: ApiClient) => api.handoverPreview().catch(() => EMPTY);

const items = (count: number) => `${count} ${count === 1 ? "item" : "items"}`;

/** Who covers while the member is away, and the open work that becomes requests for them. */
export function HandoverPanel({ onDone }: HandoverPanelProps) {
  const preview = useRead(readPreview, []).data ?? EMPTY;
  // Whoever covers is someone else: the member going away is not offered.
  const ownId = useSessionStore((state) => state.bootstrap?.activeWorkspace?.membershipId ?? null);
  const colleagues = useRead((api) => fetchColleagues(api, ownId), [ownId]).data ?? noColleagues;
  const [delegate, setDelegate] = useState("");
  const [from, setFrom] = useState("");
  const [until, setUntil] = useState("");
  const [ticked, setTicked] = useState<string[]>([]);
  const write = useWrite();
  const busy = write.running !== null;
  const error = write.error;
  const [handedOver, setHandedOver] = useState<number | null>(null);

  function toggle(id: string, on: boolean) {
    setTicked((now) => (on ? [...now, id] : now.filter((other) => other !== id)));
  }

  async function handOver() {
    const todoIds = preview.todos.filter((todo) => ticked.includes(todo.id)).map((todo) => todo.id);
    const referenceIds = preview.references.filter((ref) => ticked.includes(ref.id)).map((ref) => ref.id);
    const outcome = await write.run(
      true,
      (api) => api.createHandover({ delegateMembershipId: delegate, absentFrom: from, absentTo: until, todoIds, referenceIds }),
      { fallback: "Could not hand that over" },
    );
    if (outcome.done) setHandedOver(todoIds.length + referenceIds.length);
  }

  if (handedOver !== null) {
    return (
      <div className="work-body">
        <div className="test-result">
          <div className="is-ok">
            <Icon name="check" size={14} /> Handed over {items(handedOver)}. Each one is now a request waiting for your
            delegate.
          </div>
        </div>
        <button type="button" className="btn-primary" onClick={onDone}>
          See the requests
        </button>
      </div>
    );
  }

  const lines = [
    ...preview.references.map((ref) => ({ id: ref.id, title: ref.title, what: ` · reference · ${ref.state.toLowerCase()}` })),
    ...preview.todos.map((todo) => ({
      id: todo.id,
      title: todo.title,
      what: todo.dueAt ? ` · todo · due ${dueDayText(todo.dueAt)}` : " · todo",
    })),
  ];
  const ready = !busy && delegate !== "" && from !== "" && until !== "" && ticked.length > 0;
  return (
    <div className="work-body">
      <p className="muted">
        Mark when you are away and who is covering. Everything you tick becomes a request for them, with its context
        attached — so nothing is carried in someone’s head.
      </p>
      <FailureLine text={error} />
      <div className="member-form-row">
        <label className="field">
          <span>Away from</span>
          <input type="date" value={from} onChange={(event) => setFrom(event.target.value)} />
        </label>
        <label className="field">
          <span>Until</span>
          <input type="date" value={until} onChange={(event) => setUntil(event.target.value)} />
        </label>
        <label className="field">
          <span>Covered by</span>
          <select value={delegate} onChange={(event) => setDelegate(event.target.value)}>
            <option value="">Choose someone</option>
            <ColleagueOptions colleagues={colleagues} />
          </select>
        </label>
      </div>
      <h3>What you are carrying</h3>
      {lines.length === 0 ? (
        <p className="muted">Nothing open. Enjoy the holiday.</p>
      ) : (
        lines.map((line) => (
          <label key={line.id} className="field checkbox">
            <input
              type="checkbox"
              checked={ticked.includes(line.id)}
              onChange={(event) => toggle(line.id, event.target.checked)}
            />
            <span>
              <strong>{line.title}</strong>
              <span className="muted small">{line.what}</span>
            </span>
          </label>
        ))
      )}
      <button type="button" className="btn-primary" disabled={!ready} onClick={() => void handOver()}>
        {busy ? "Handing over…" : `Hand over ${items(ticked.length)}`}
      </button>
    </div>
  );
}
