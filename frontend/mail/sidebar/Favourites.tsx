import type { FolderSpecialUse } from "../../core/contract/index.js";
import { getTranslator } from "../../core/i18n/index.js";
import { useMailStore, useNavigationStore, type ListFilter, type MailState, type NavigationState } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";

const mail = () => useMailStore.getState();

/** Back to the inbox of the active mailbox, or of all mailboxes, with a list filter. */
async function favouriteSwitch(filter: ListFilter): Promise<void> {
  const { activeMailboxId } = mail();
  if (activeMailboxId) await mail().selectMailbox(activeMailboxId);
  else await mail().selectAllInboxes();
  await mail().setListFilter(filter);
}

type Place = Pick<NavigationState, "view"> & Pick<MailState, "activeSpecialUse" | "listFilter">;

interface Favourite {
  key: string;
  icon: IconName;
  active: (place: Place) => boolean;
  run: () => Promise<void>;
}

const inMail = (place: Place) => place.view === "mail";
const special = (use: FolderSpecialUse) => () => mail().selectSpecial(use);

const favourites: Favourite[] = [
  { key: "sidebar.inbox", icon: "inbox", active: (p) => inMail(p) && !p.activeSpecialUse && p.listFilter === "all", run: () => favouriteSwitch("all") },
  { key: "sidebar.unread", icon: "mail", active: (p) => inMail(p) && p.listFilter === "unread", run: () => favouriteSwitch("unread") },
  { key: "sidebar.flagged", icon: "star", active: (p) => inMail(p) && p.listFilter === "starred", run: () => favouriteSwitch("starred") },
  { key: "folder.SENT", icon: "send", active: (p) => inMail(p) && p.activeSpecialUse === "SENT", run: special("SENT") },
  { key: "folder.DRAFTS", icon: "file", active: (p) => inMail(p) && p.activeSpecialUse === "DRAFTS", run: special("DRAFTS") },
];

export function Favourites() {
  const t = getTranslator();
  const view = useNavigationStore((s) => s.view);
  const activeSpecialUse = useMailStore((s) => s.activeSpecialUse);
  const listFilter = useMailStore((s) => s.listFilter);
  const place = { view, activeSpecialUse, listFilter };
  return (
    <nav className="fav-strip" aria-label={t("sidebar.favourites")}>
      {favourites.map((favourite) => (
        <button
          key={favourite.key}
          type="button"
          className={favourite.active(place) ? "fav-icon is-active" : "fav-icon"}
          title={t(favourite.key)}
          aria-label={t(favourite.key)}
          onClick={() => void favourite.run()}
        >
          <Icon name={favourite.icon} size={17} />
          <span className="fav-icon-label">{t(favourite.key)}</span>
        </button>
      ))}
    </nav>
  );
}
