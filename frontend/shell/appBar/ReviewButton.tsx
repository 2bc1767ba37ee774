import { getTranslator } from "../../core/i18n/index.js";
import { useManagementStore, useNavigationStore, useWorkStore, type Workspace } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useRead } from "../useRead.js";

const COUNT_CAP = 200;

function CountButton({ count, active, onOpen }: { count: number; active: boolean; onOpen: () => void }) {
  const t = getTranslator();
  if (count === 0) return null;
  return (
    <button type="button" className={active ? "appbar-review is-active" : "appbar-review"} title={t("header.reviewTitle")} onClick={onOpen}>
      <Icon name="sparkle" size={14} />
      {t("header.review")}
      <span className="appbar-review-count">{count >= COUNT_CAP ? `${COUNT_CAP}+` : count}</span>
    </button>
  );
}

/** What waits for review in Business; a count that could not be read shows nothing. */
function BusinessReviewButton() {
  const review = useRead((api) => api.managementReview(), []);
  const active = useManagementStore((state) => state.view === "review");
  const count = review.failed ? 0 : (review.data?.length ?? 0);
  return <CountButton count={count} active={active} onOpen={() => useManagementStore.getState().setView("review")} />;
}

function SuggestionsButton() {
  const count = useWorkStore((state) => state.suggestions.length);
  const active = useNavigationStore((state) => state.view === "suggestions");
  return <CountButton count={count} active={active} onOpen={() => useNavigationStore.getState().setView("suggestions")} />;
}

/** What is waiting for review in the workspace; hidden when nothing is. */
export function ReviewButton({ variant }: { variant: Workspace }) {
  return variant === "management" ? <BusinessReviewButton /> : <SuggestionsButton />;
}
