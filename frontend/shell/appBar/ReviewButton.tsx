import { getTranslator } from "../../core/i18n/index.js";
import { useManagementStore, useNavigationStore, useWorkStore, type Workspace } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";

const COUNT_CAP = 200;

/** What is waiting for review in the workspace; hidden when nothing is. */
export function ReviewButton({ variant }: { variant: Workspace }) {
  const t = getTranslator();
  const management = variant === "management";
  const reviewCount = useManagementStore((state) => state.review.length);
  const suggestionCount = useWorkStore((state) => state.suggestions.length);
  const reviewShown = useManagementStore((state) => state.view === "review");
  const suggestionsShown = useNavigationStore((state) => state.view === "suggestions");
  const count = management ? reviewCount : suggestionCount;
  if (count === 0) return null;
  const active = management ? reviewShown : suggestionsShown;
  const open = () => {
    if (!management) {
      useNavigationStore.getState().setView("suggestions");
      return;
    }
    const store = useManagementStore.getState();
    store.setView("review");
    void store.loadReview();
  };
  return (
    <button type="button" className={active ? "appbar-review is-active" : "appbar-review"} title={t("header.reviewTitle")} onClick={open}>
      <Icon name="sparkle" size={14} />
      {t("header.review")}
      <span className="appbar-review-count">{count >= COUNT_CAP ? `${COUNT_CAP}+` : count}</span>
    </button>
  );
}
