import type { BusinessNavigation, BusinessOverview } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { OVERVIEW_KEY, useManagementStore } from "../../core/stores/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { ErrorState, SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { launcherIcons } from "../nav/navIcons.js";
import { SetupPanel } from "./SetupPanel.js";
import { StatTile } from "./StatTile.js";
import { tileStyle } from "./overviewTileStyles.js";
import { tileValue } from "./tileValue.js";

const go = (key: string) => useManagementStore.getState().openPage(key);

function Attention({ items }: { items: NonNullable<BusinessOverview["attention"]> }) {
  const open = (view: string) => (view === "review" ? useManagementStore.getState().setView("review") : go(view));
  return (
    <section className="panel">
      <h2>Needs attention</h2>
      <ul className="panel-list">
        {items.map((item) => (
          <li key={item.key}>
            <strong className="panel-list-main">{item.label}</strong>
            <span className="panel-list-side">
              <span className="nav-badge">{item.count}</span>
              <button type="button" className="link-button" onClick={() => open(item.view)}>
                Open
                <Icon name="chevronRight" size={12} />
              </button>
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}

/** The card's icon: by the entry's module, else by its key without a leading "business.". */
const launcherIcon = (entry: { key: string; moduleKey: string }) =>
  launcherIcons.get(entry.moduleKey || entry.key.replace(/^business\./, "")) ?? "grid";

// A card's label wraps rather than clips, so the card carries no tooltip: in the desktop window
// one would stay over the page the click opens.
function Launcher({ navigation }: { navigation: BusinessNavigation }) {
  const entries = navigation.sections.flatMap((section) => section.entries).filter((entry) => entry.key !== OVERVIEW_KEY);
  if (entries.length === 0) return null;
  return (
    <section className="launcher">
      <h2 className="launcher-head">Jump into</h2>
      <div className="launcher-grid">
        {entries.map((entry) => (
          <button key={entry.key} type="button" className="launcher-card" onClick={() => go(entry.key)}>
            <span className="launcher-card-icon">
              <Icon name={launcherIcon(entry)} size={16} />
            </span>
            <span className="launcher-card-label">{entry.label}</span>
            {entry.status === "SHELL" && <span className="launcher-card-tag">Early</span>}
          </button>
        ))}
      </div>
    </section>
  );
}

/** How the company stands today: the figures, what needs attention, the set-up steps and the launcher. */
export function BusinessOverviewPage() {
  const navigation = useBusinessNavStore((s) => s.navigation);
  const read = useRead((api) => api.businessOverview(), []);
  const overview = read.data;
  const name = useSessionStore((s) => s.bootstrap?.activeWorkspace?.name || null);

  if (!overview) {
    return (
      <section className="pane business-pane" aria-label="Business overview">
        {read.failed ? <ErrorState message={errorText(read.error, "Could not load the overview")} onRetry={read.reload} /> : <SkeletonList rows={4} />}
      </section>
    );
  }
  const { tiles } = overview;
  const attention = overview.attention ?? [];
  const allZero = tiles.length > 0 && tiles.every((tile) => tile.value === 0);
  return (
    <section className="pane business-pane" aria-label="Business overview">
      <header className="business-head">
        <h1>{name ?? "Business"}</h1>
        <p className="muted">How the company stands today.</p>
      </header>
      {read.failed && <FailureLine text={errorText(read.error, "Could not load the overview")} onRetry={read.reload} />}
      {tiles.length > 0 && (
        <div className="stat-grid">
          {tiles.map((tile) => (
            <StatTile key={tile.key} label={tile.label} value={tileValue(tile)} empty={tile.value === 0} {...tileStyle(tile.key)} />
          ))}
        </div>
      )}
      {attention.length > 0 && <Attention items={attention} />}
      {allZero && <SetupPanel name={name} navigation={navigation} />}
      {navigation && <Launcher navigation={navigation} />}
    </section>
  );
}
