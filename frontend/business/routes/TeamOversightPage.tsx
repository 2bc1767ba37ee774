import { Suspense, useState } from "react";
import { ScreenToCome } from "../../shell/ScreenToCome.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { TeamView } from "../../work/index.js";
import { AreasPage } from "../areas/index.js";
import { shownTab } from "./BusinessSection.js";

const tabs = [
  { key: "people", label: "People", content: () => <ScreenToCome title="Workload board" /> },
  { key: "areas", label: "Areas", content: () => <AreasPage /> },
  { key: "away", label: "Away", content: () => <ScreenToCome title="Absences" /> },
  { key: "activity", label: "Activity", content: () => <TeamView /> },
];

/** The team as the business sees it: who carries what, the areas, who is away and the activity. */
export function TeamOversightPage() {
  const [selected, setSelected] = useState("people");
  const shown = shownTab(tabs, selected);
  return (
    <div className="team-oversight">
      <div className="chip-row">
        {tabs.map((choice) => (
          <button
            key={choice.key}
            type="button"
            className={choice === shown ? "chip on" : "chip"}
            aria-pressed={choice === shown}
            onClick={() => setSelected(choice.key)}
          >
            {choice.label}
          </button>
        ))}
      </div>
      <Suspense fallback={<ViewSkeleton />}>{shown?.content()}</Suspense>
    </div>
  );
}
