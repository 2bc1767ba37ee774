import { useRef, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { OverrideEffect, PersonAccess, PersonWorkload } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWriteMark } from "../../shell/useWriteMark.js";
import { PersonAccessDrawer } from "./PersonAccessDrawer.js";

const readPeople = () => Promise.all([apiClient.peopleBoard(), apiClient.businessAccess()]);

/** Everyone on the people board, and for the one selected what they reach and why. */
export function PersonAccessPanel() {
  const read = useRead(readPeople, []);
  const [selected, setSelected] = useState<PersonWorkload | null>(null);
  const [personAccess, setPersonAccess] = useState<PersonAccess | null>(null);
  const [banner, setBanner] = useState<string | null>(null);
  const change = useWriteMark<string>();
  // The person whose answers may still be shown; an answer for anyone else is dropped.
  const current = useRef<string | null>(null);
  const shownBanner = banner ?? (read.failed ? errorText(read.error, "Could not load people") : null);

  const select = (person: PersonWorkload) => {
    current.current = person.membershipId;
    setSelected(person);
    setBanner(null);
    setPersonAccess(null);
    apiClient.personAccess(person.membershipId).then(
      (answer) => current.current === person.membershipId && setPersonAccess(answer),
      (failure: unknown) => current.current === person.membershipId && setBanner(errorText(failure, "Could not load their access")),
    );
  };
  const close = () => {
    current.current = null;
    setSelected(null);
    setPersonAccess(null);
  };
  const writeOverride = (capability: string, effect: OverrideEffect | null) => {
    const membershipId = current.current;
    if (membershipId === null) return;
    void change.run(capability, async () => {
      setBanner(null);
      try {
        const answer = await apiClient.setPersonOverride(membershipId, { capability, effect });
        if (current.current === membershipId) setPersonAccess(answer);
      } catch (failure) {
        if (current.current === membershipId) setBanner(errorText(failure, "Could not change that"));
      }
    });
  };

  if (!read.data) return shownBanner ? <div className="banner banner-warn">{shownBanner}</div> : <SkeletonList rows={5} />;
  const [board, access] = read.data;
  return (
    <div className="person-access">
      {shownBanner && <div className="banner banner-warn">{shownBanner}</div>}
      <ul className="person-list">
        {board.map((person) => (
          <li key={person.membershipId}>
            <button
              type="button"
              className={person.membershipId === selected?.membershipId ? "person-row is-active" : "person-row"}
              onClick={() => select(person)}
            >
              <strong>{person.name}</strong>
              <span className="muted small">{person.role}</span>
              <span className="muted small">{person.areas.length ? person.areas.map((area) => area.name).join(", ") : "No department"}</span>
            </button>
          </li>
        ))}
      </ul>
      {selected && (
        <PersonAccessDrawer
          person={selected}
          access={access}
          personAccess={personAccess}
          changing={change.running}
          onChange={writeOverride}
          onClose={close}
        />
      )}
    </div>
  );
}
