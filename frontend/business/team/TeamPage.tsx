import { Suspense, useState } from "react";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { loadTeamScreens } from "../../work/index.js";
import { AreasPage } from "../areas/index.js";
import { shownTab } from "../routes/BusinessSection.js";
import { AbsencesPage } from "./AbsencesPage.js";
import { WorkloadBoard } from "./WorkloadBoard.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

const TeamView = onFirstUse(() => loadTeamScreens().then((m) => m.TeamView));

const tabs = [
  { key: "people", label: "People", content: () => <WorkloadBoard /> },
  { key: "areas", label: "Areas", content: () => <AreasPage /> },
  { key: "absences", label: "Away", content: () => <AbsencesPage /> },
  { key: "activity", label: "Activity", content: () => <TeamView /> },
];

/** The team as the business sees it: who carries what, the areas, who is away and the activity. */
export function TeamPage() {
  const [selected, setSelected] = useState("people");
  const shown = shownTab(tabs, selected);
  return (
    <div className="money-view">
      <nav className="money-tabs" aria-label="Team">
        {tabs.map((choice) => (
          <button
            key={choice.key}
            type="button"
            className={choice === shown ? "money-tab is-active" : "money-tab"}
            aria-pressed={choice === shown}
            aria-current={choice === shown ? "page" : undefined}
            onClick={() => setSelected(choice.key)}
          >
            {choice.label}
          </button>
        ))}
      </nav>
      <div className="money-body">
        <Suspense fallback={<ViewSkeleton />}>{shown?.content()}</Suspense>
      </div>
    </div>
  );
}
