import { Suspense } from "react";
import { useManagementStore, type DirectoryTab } from "../../core/stores/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

// Each tab's view is fetched the first time it is shown.
const CompaniesView = onFirstUse(() => import("./CompaniesView.js").then((m) => m.CompaniesView));
const ContactsView = onFirstUse(() => import("./ContactsView.js").then((m) => m.ContactsView));
const LocationsView = onFirstUse(() => import("./LocationsView.js").then((m) => m.LocationsView));

function TabBody({ tab }: { tab: DirectoryTab }) {
  if (tab === "people") return <ContactsView />;
  if (tab === "locations") return <LocationsView />;
  // Keyed by tab, so the suppliers list does not keep the companies' filter or open company.
  if (tab === "suppliers") return <CompaniesView key="suppliers" role="SUPPLIER" />;
  return <CompaniesView key="companies" />;
}

/** The register of firms, their people and places, under four tabs. */
export function DirectoryView() {
  const tab = useManagementStore((state) => state.directoryTab);
  const tabs: { id: DirectoryTab; label: string }[] = [
    { id: "companies", label: liveTermLabel("company", { plural: true }) },
    { id: "suppliers", label: liveTermLabel("supplier", { plural: true }) },
    { id: "people", label: "People" },
    { id: "locations", label: liveTermLabel("location", { plural: true }) },
  ];
  return (
    <div className="money-view">
      <nav className="money-tabs" aria-label="Directory">
        {tabs.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            className={id === tab ? "money-tab is-active" : "money-tab"}
            aria-pressed={id === tab}
            aria-current={id === tab ? "page" : undefined}
            onClick={() => useManagementStore.getState().setDirectoryTab(id)}
          >
            {label}
          </button>
        ))}
      </nav>
      <div className="money-body">
        <Suspense fallback={<ViewSkeleton />}>
          <TabBody tab={tab} />
        </Suspense>
      </div>
    </div>
  );
}
