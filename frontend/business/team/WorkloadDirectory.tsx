import { useState } from "react";
import { errorText } from "../../core/errorText.js";
import { formatRelativeDay } from "../../shell/dates.js";
import { formatDayAndMonth } from "../../shell/memberText.js";
import { SkeletonList, StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { overdueOf } from "./workload.js";

const orDash = (value: number) => (value > 0 ? value : "—");

/** Everyone with a seat, with their roles, areas and what they carry, and a search by name. */
export function WorkloadDirectory() {
  const board = useRead((api) => api.peopleBoard(), []);
  const [search, setSearch] = useState("");
  if (board.failed) return <div className="banner banner-warn">{errorText(board.error, "People could not be loaded")}</div>;
  if (!board.data) return <SkeletonList rows={5} />;
  if (board.data.length === 0) return <StateCard icon="users" title="Nobody here yet" body="Everyone with a seat appears here with their areas, roles and what they carry." />;
  const needle = search.trim().toLowerCase();
  const people = board.data.filter((person) => person.name.toLowerCase().includes(needle));
  return (
    <div className="view-pane">
      <label className="records-search">
        <Icon name="search" size={14} />
        <input type="search" aria-label="Find a colleague" placeholder="Find a colleague" value={search} onChange={(event) => setSearch(event.target.value)} />
      </label>
      <table className="data-table">
        <thead>
          <tr>
            {["Name", "Role", "Areas", "Jobs", "Tasks", "Overdue", "Away", "Last active"].map((column) => (
              <th key={column}>{column}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {people.map((person) => {
            const overdue = overdueOf(person);
            return (
              <tr key={person.membershipId}>
                <td>{person.name}</td>
                <td className="muted">{person.role.toLowerCase()}</td>
                <td>
                  {person.areas.map((area) => (
                    <span key={area.id} className="chip is-literal">
                      {area.name}
                    </span>
                  ))}
                </td>
                <td>{orDash(person.jobs)}</td>
                <td>{orDash(person.tasks)}</td>
                <td>{overdue > 0 ? <span className="cashflow-negative">{overdue}</span> : "—"}</td>
                <td>{person.away ? <span className="chip is-literal tone-warn">away until {formatDayAndMonth(person.away.to)}</span> : "—"}</td>
                <td>{person.lastActiveAt ? formatRelativeDay(person.lastActiveAt) : "—"}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
