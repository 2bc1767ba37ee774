import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { TeamOverview } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useRead } from "../../shell/useRead.js";
import { ChatPanel } from "../chat/index.js";
import { HandoverPanel } from "../handover/index.js";
import { RequestsPanel } from "../requests/index.js";
import { TeamActivityPanel } from "./activity/TeamActivityPanel.js";
import { TeamOverviewTab, type TeamTab } from "./TeamOverviewTab.js";
import { FailureLine } from "../../shell/FailureLine.js";

const tabs: { tab: TeamTab; label: string }[] = [
  { tab: "overview", label: "Overview" },
  { tab: "requests", label: "Requests" },
  { tab: "chat", label: "Conversations" },
  { tab: "handover", label: "Cover & handover" },
  { tab: "activity", label: "Activity" },
];

function TabContent({ tab, overview, openTab }: { tab: TeamTab; overview: TeamOverview | null; openTab(tab: TeamTab): void }) {
  switch (tab) {
    case "overview":
      return <TeamOverviewTab overview={overview} openTab={openTab} />;
    case "requests":
      return <RequestsPanel />;
    case "chat":
      return <ChatPanel />;
    case "handover":
      return <HandoverPanel onDone={() => openTab("requests")} />;
    case "activity":
      return <TeamActivityPanel />;
  }
}

const readOverview = (api: ApiClient) => api.teamOverview();

export function TeamView() {
  const [tab, setTab] = useState<TeamTab>("overview");
  const read = useRead(readOverview, []);
  const overview = read.data ?? null;
  const error = read.failed ? errorText(read.error, "Could not load the team") : null;

  return (
    <div className="work-view team-view">
      <header className="work-head">
        <h1>Team</h1>
        <p className="muted">See who is available, what is happening, and stay aligned.</p>
        <div className="chip-row">
          {tabs.map((choice) => (
            <button key={choice.tab} type="button" className={`chip${tab === choice.tab ? " on" : ""}`} onClick={() => setTab(choice.tab)}>
              {choice.label}
            </button>
          ))}
        </div>
      </header>
      <FailureLine text={error} />
      <TabContent tab={tab} overview={overview} openTab={setTab} />
    </div>
  );
}
