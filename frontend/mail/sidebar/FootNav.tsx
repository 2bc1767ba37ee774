import { getTranslator } from "../../core/i18n/index.js";
import { useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import type { MailView } from "../../core/windows/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { dueTodoCount } from "./mailboxStatus.js";
import { useSidebarAccess } from "./sidebarAccess.js";

interface Entry {
  id: string;
  icon: IconName;
  /** The fixed title and accessible name: the label is hidden in the foot's icon row. */
  title: string;
  label: string;
  view: MailView;
  run: () => void;
  badge?: number;
}

const navigation = () => useNavigationStore.getState();

/** The badge shows only a count above 0; while it shows, the entry's name carries the count too. */
const shownBadge = (entry: Entry): boolean => entry.badge !== undefined && entry.badge > 0;

/** The way from the mail to the other screens. */
export function FootNav() {
  const t = getTranslator();
  const view = useNavigationStore((s) => s.view);
  const due = useWorkStore((s) => dueTodoCount(s.buckets) + s.suggestions.length);
  const access = useSidebarAccess();
  const show = (target: MailView) => () => navigation().setView(target);
  const entries: Entry[] = [
    { id: "home", icon: "grid", title: "Home", label: t("nav.home"), view: "home", run: show("home"), badge: due },
    { id: "calendar", icon: "calendar", title: "Calendar", label: t("nav.calendar"), view: "calendar", run: show("calendar") },
    { id: "ask", icon: "sparkle", title: "Ask Zarim", label: t("nav.askZarim"), view: "ask", run: show("ask") },
    { id: "requests", icon: "inbox", title: "Requests", label: t("nav.requests"), view: "requests", run: show("requests") },
    { id: "account", icon: "userCheck", title: "Account", label: t("nav.account"), view: "account", run: () => navigation().openAccount() },
  ];
  if (access.canOpenWorkspaceSettings) {
    entries.push({
      id: "zarim",
      icon: "settings",
      title: "Zarim Settings",
      label: t("nav.zarimSettings"),
      view: "zarim",
      run: () => navigation().openZarimSettings(),
    });
  }
  return (
    <nav className="foot-nav" aria-label={t("sidebar.elsewhere")}>
      {entries.map((entry) => (
        <button
          key={entry.id}
          type="button"
          className={view === entry.view ? "nav-entry is-active" : "nav-entry"}
          title={entry.title}
          aria-label={shownBadge(entry) ? `${entry.title}, ${entry.badge} waiting` : entry.title}
          onClick={entry.run}
        >
          <Icon name={entry.icon} size={17} />
          <span className="nav-label">{entry.label}</span>
          {shownBadge(entry) && <span className="nav-badge">{entry.badge}</span>}
        </button>
      ))}
    </nav>
  );
}
