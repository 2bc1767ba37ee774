import { useEffect } from "react";
import { useShallow } from "zustand/react/shallow";
import { useManagementStore } from "../../core/stores/index.js";
import { ErrorState } from "../../shell/StateCards.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { BusinessOverviewPage } from "../overview/index.js";
import { ImportWizard, RecordDetail, ReviewQueue } from "../records/index.js";
import { BusinessSection } from "./BusinessSection.js";
import { businessPageOf, pageIdentity, type BusinessPage } from "./businessPageFor.js";
import { ModulePlaceholder } from "./ModulePlaceholder.js";
import { entryPages, modulePages } from "./pageTable.js";

function PageView({ page, tab }: { page: BusinessPage; tab: string | null }) {
  if (page.kind === "overview") return <BusinessOverviewPage />;
  if (page.kind === "placeholder") return <ModulePlaceholder moduleKey={page.moduleKey} label={page.label} />;
  const definition = (page.kind === "entry" ? entryPages : modulePages).get(page.key);
  if (!definition) return null;
  return "alone" in definition ? definition.alone() : <BusinessSection title={definition.title} tabs={definition.tabs} initialTab={tab} />;
}

/** The page area's content: an open record, the review queue or an import first, else the navigation key's page. */
export function BusinessPageSwitch() {
  const { view, page: key, tab } = useManagementStore(useShallow((s) => ({ view: s.view, page: s.page, tab: s.tab })));
  const { navigation, error, loadNavigation } = useBusinessNavStore(
    useShallow((s) => ({ navigation: s.navigation, error: s.error, loadNavigation: s.loadNavigation })),
  );
  const pageRequest = useManagementStore((s) => s.pageRequest);
  // A page asked for from the mail workspace (the palette, Home) is shown once the navigation can name it.
  useEffect(() => {
    if (!pageRequest || !navigation) return;
    useBusinessNavStore.getState().openModuleTab(pageRequest.moduleKey, pageRequest.tab);
    useManagementStore.getState().requestPage(null);
  }, [pageRequest, navigation]);
  if (view === "record") return <RecordDetail />;
  if (view === "review") return <ReviewQueue />;
  if (view === "import") return <ImportWizard />;
  if (!navigation) return error ? <ErrorState message={error} onRetry={() => void loadNavigation()} /> : <ViewSkeleton />;
  const page = businessPageOf(navigation, key);
  // Keyed by the page, so its tab is kept between two entries of one module and forgotten on another.
  return <PageView key={pageIdentity(page)} page={page} tab={tab} />;
}
