import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { OverrideEffect, PersonAccess, PersonWorkload } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { capitalise } from "../../shell/memberText.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { PersonAccessDrawer } from "./PersonAccessDrawer.js";

const readPeople = (api: ApiClient) => Promise.all([api.peopleBoard(), api.businessAccess()]);
const readPersonAccess = (api: ApiClient, membershipId: string | null): Promise<PersonAccess | null> =>
  membershipId === null ? Promise.resolve(null) : api.personAccess(membershipId);

/** Everyone on the people board, and for the one selected what they reach and why. */
export function PersonAccessPanel() {
  const read = useRead(readPeople, []);
  const [selected, setSelected] = useState<PersonWorkload | null>(null);
  const selectedId = selected?.membershipId ?? null;
  // Only the selected person's access is shown, never the one before while theirs is on its way;
  // it is read again after each change.
  const access = useRead((api) => readPersonAccess(api, selectedId), [selectedId]);
  const personAccess = access.loading ? null : (access.data ?? null);
  // The one exception changed at a time, marked by its capability.
  const change = useWrite<string>();
  const accessFailure = access.failed ? errorText(access.error, "Could not load their access") : null;
  const shownBanner = change.error ?? accessFailure ?? (read.failed ? errorText(read.error, "Could not load people") : null);

  const select = (person: PersonWorkload) => {
    setSelected(person);
    change.clearError();
  };
  const close = () => setSelected(null);
  const writeOverride = (capability: string, effect: OverrideEffect | null) => {
    if (selectedId === null) return;
    void change.run(capability, (api) => api.setPersonOverride(selectedId, { capability, effect }), { fallback: "Could not change that" });
  };

  if (!read.data) return shownBanner ? <div className="banner banner-warn">{shownBanner}</div> : <SkeletonList rows={5} />;
  const [board, departments] = read.data;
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
              <span className="muted small">{capitalise(person.role)}</span>
              <span className="muted small">{person.areas.length ? person.areas.map((area) => area.name).join(", ") : "No department"}</span>
            </button>
          </li>
        ))}
      </ul>
      {selected && (
        <PersonAccessDrawer
          person={selected}
          access={departments}
          personAccess={personAccess}
          changing={change.running}
          onChange={writeOverride}
          onClose={close}
        />
      )}
    </div>
  );
}
