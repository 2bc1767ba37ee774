import type { PersonWorkload } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatDayAndMonth } from "../../shell/memberText.js";
import { useRead } from "../../shell/useRead.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { loadPercent, overdueOf, sinceText, sortBoard } from "./workload.js";


const Count = ({ value }: { value: number }) => <td className="col-right">{value > 0 ? value : <span className="muted">—</span>}</td>;

function PersonRow({ person, everyone }: { person: PersonWorkload; everyone: readonly PersonWorkload[] }) {
  const overdue = overdueOf(person);
  return (
    <tr>
      <td>
        <div className="person-cell">
          <strong>{person.name}</strong>
          {(person.away || person.areas.length > 0) && (
            <div className="person-meta">
              {person.away && <span className="chip is-literal is-overdue">Away to {formatDayAndMonth(person.away.to)}</span>}
              {person.areas.map((area) => (
                <span key={area.id} className="chip is-literal">
                  {area.name}
                </span>
              ))}
            </div>
          )}
        </div>
      </td>
      <Count value={person.jobs} />
      <Count value={person.tasks} />
      <Count value={person.requests} />
      <td className={overdue > 0 ? "col-right is-warn" : "col-right"}>{overdue > 0 ? overdue : "—"}</td>
      <td>
        <div className="load-bar">
          <span className={overdue > 0 ? "is-warn" : undefined} style={{ width: `${loadPercent(person.waitingOnThem, everyone)}%` }} />
        </div>
        <span className="muted small">{person.waitingOnThem} open</span>
      </td>
      <Count value={person.closed30d} />
      <td>{person.lastActiveAt ? sinceText(person.lastActiveAt) : "not yet"}</td>
    </tr>
  );
}

/** What each person is carrying, counted from the work itself. */
export function WorkloadBoard() {
  const board = useRead((api) => api.peopleBoard(), []);
  if (board.failed) return <div className="banner banner-warn">{errorText(board.error, "That could not be loaded")}</div>;
  if (!board.data) return <ViewSkeleton />;
  const people = sortBoard(board.data);
  return (
    <div className="view-pane">
      <header className="view-head">
        <div>
          <h1>People</h1>
          <p className="muted">
            What each person is carrying, counted from the work itself. Every number opens the rows behind it. Nothing here measures hours or activity at
            the keyboard.
          </p>
        </div>
      </header>
      <table className="data-table people-board">
        <thead>
          <tr>
            <th>Person</th>
            {["Jobs", "Tasks", "Questions", "Overdue"].map((column) => (
              <th key={column} className="col-right">
                {column}
              </th>
            ))}
            <th>Load</th>
            <th className="col-right">Closed 30d</th>
            <th>Last active</th>
          </tr>
        </thead>
        <tbody>
          {people.map((person) => (
            <PersonRow key={person.membershipId} person={person} everyone={people} />
          ))}
        </tbody>
      </table>
      {people.length === 0 && <p className="muted">Nobody active in this workspace yet.</p>}
    </div>
  );
}
