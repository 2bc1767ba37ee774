import type { Colleague } from "./colleagues.js";

/** The choices of a colleague select after its empty first choice. */
export function ColleagueOptions({ colleagues }: { colleagues: Colleague[] }) {
  return colleagues.map((colleague) => (
    <option key={colleague.membershipId} value={colleague.membershipId}>
      {colleague.name}
    </option>
  ));
}
