import { counted } from "../../shell/counted.js";
import type { SeenPerson } from "./contactDraft.js";

/** People from mail under the field being typed in; a pick lands on the mouse button going down. */
export function PeopleSuggestList({ people, onPick }: { people: readonly SeenPerson[]; onPick: (person: SeenPerson) => void }) {
  if (people.length === 0) return null;
  return (
    <div className="suggest-list" role="listbox" aria-label="People from your mail">
      {people.map((person) => (
        <div
          key={person.address}
          className="suggest-row"
          role="option"
          aria-selected={false}
          onMouseDown={(event) => {
            event.preventDefault();
            onPick(person);
          }}
        >
          <span className="suggest-main">
            <span>{person.name ?? person.address}</span>
            <span className="muted small">{person.address}</span>
          </span>
          <span className="muted small">{counted(person.messages, "message", "messages")}</span>
        </div>
      ))}
    </div>
  );
}
