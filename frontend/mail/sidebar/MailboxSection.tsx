import { useState, type MouseEvent } from "react";
import type { Mailbox } from "../../core/contract/index.js";
import { getTranslator, type Translate } from "../../core/i18n/index.js";
import { useDigestPoller, useMailStore, useNavigationStore } from "../../core/stores/index.js";
import { ContextMenu, useContextMenuTrigger, type ContextMenuSection } from "../../shell/ContextMenu.js";
import { Icon } from "../../styles/icons/Icon.js";
import { mailboxStatus, outboxCount } from "./mailboxStatus.js";
import { useSidebarAccess } from "./sidebarAccess.js";

const mail = () => useMailStore.getState();
const navigation = () => useNavigationStore.getState();

async function mailboxThen(mailboxId: string, filter: "unread" | "starred") {
  await mail().selectMailbox(mailboxId);
  await mail().setListFilter(filter);
}

async function allInboxesThen(filter: "unread" | "starred") {
  await mail().selectAllInboxes();
  await mail().setListFilter(filter);
}

function MailboxFlags({ mailbox, t }: { mailbox: Mailbox; t: Translate }) {
  const status = mailboxStatus(mailbox);
  const known = (mailbox.sync?.serverTotal ?? 0) > 0;
  return (
    <>
      {status.locked && (
        <span className="mailbox-flag" title={t("sidebar.noReadAccess")}>
          <Icon name="lock" size={13} />
        </span>
      )}
      {mailbox.state === "REAUTH_REQUIRED" ? (
        <span className="mailbox-flag warn" title={t("sidebar.needsReconnect")}>
          <Icon name="alert" size={13} />
        </span>
      ) : mailbox.state === "ERROR" ? (
        <span className="mailbox-flag warn" title={mailbox.sync?.errorDetail || t("sidebar.syncError")}>
          <Icon name="alert" size={13} />
        </span>
      ) : (
        status.indexing && (
          <span className="mailbox-flag info" title={t("sidebar.stillIndexing")}>
            {known && <span className="mailbox-percent">{status.percent}%</span>}
            <Icon name="refresh" size={13} className="is-spinning" />
          </span>
        )
      )}
    </>
  );
}

function MailboxEntry({ mailbox, active, t, onMenu }: { mailbox: Mailbox; active: boolean; t: Translate; onMenu: (event: MouseEvent) => void }) {
  const status = mailboxStatus(mailbox);
  const classes = ["mailbox-row"];
  if (active) classes.push("is-active");
  if (status.indexing) classes.push("is-indexing");
  if (status.locked) classes.push("is-locked");
  if (status.stopped) classes.push("is-stopped");
  const title = status.locked
    ? t("sidebar.mailboxNoAccess", { address: mailbox.address })
    : status.indexing
      ? t("sidebar.mailboxIndexing", { address: mailbox.address, percent: status.percent })
      : mailbox.address;
  return (
    <li>
      <button
        type="button"
        className={classes.join(" ")}
        title={title}
        aria-busy={status.indexing || undefined}
        onClick={() => void mail().selectMailbox(mailbox.id)}
        onContextMenu={onMenu}
      >
        <Icon name={mailbox.kind === "SHARED" ? "users" : "mail"} size={15} />
        <span className="mailbox-name" dir="auto">
          {mailbox.displayName || mailbox.address}
        </span>
        <MailboxFlags mailbox={mailbox} t={t} />
      </button>
    </li>
  );
}

/** The mailboxes with their state, the outbox and the way to connect another mailbox. */
export function MailboxSection() {
  const t = getTranslator();
  const mailboxes = useMailStore((s) => s.mailboxes);
  const unified = useMailStore((s) => s.unified);
  const activeMailboxId = useMailStore((s) => s.activeMailboxId);
  const view = useNavigationStore((s) => s.view);
  const outbox = useDigestPoller((s) => outboxCount(s.digest));
  const access = useSidebarAccess();
  const [open, setOpen] = useState(true);
  const [syncingOne, setSyncingOne] = useState<string | null>(null);
  const [syncingAll, setSyncingAll] = useState(false);
  const allMenu = useContextMenuTrigger<null>();
  const boxMenu = useContextMenuTrigger<Mailbox>();

  const syncAll = async () => {
    setSyncingAll(true);
    try {
      await mail().syncNow(mailboxes.map((mailbox) => mailbox.id));
    } finally {
      setSyncingAll(false);
    }
  };

  // A failure reaches the page's unhandled-failure notice; the running mark goes all the same.
  const syncOne = async (mailboxId: string) => {
    setSyncingOne(mailboxId);
    try {
      await mail().syncNow([mailboxId]);
    } finally {
      setSyncingOne(null);
    }
  };

  const settings = () => navigation().openSettings(access.settingsTarget);
  const allSections: ContextMenuSection[] = [
    {
      items: [
        { id: "open-all", label: t("menu.open"), icon: "inbox", onSelect: () => mail().selectAllInboxes() },
        {
          id: "sync-all",
          label: syncingAll ? t("menu.sending") : t("menu.sendReceiveAll"),
          icon: "refresh",
          disabled: mailboxes.length === 0,
          onSelect: syncAll,
        },
      ],
    },
    {
      items: [
        { id: "all-unread", label: t("menu.showUnread"), icon: "mail", onSelect: () => allInboxesThen("unread") },
        { id: "all-starred", label: t("menu.showStarred"), icon: "star", onSelect: () => allInboxesThen("starred") },
      ],
    },
    { items: [{ id: "all-settings", label: t("menu.mailboxSettings"), icon: "settings", onSelect: settings }] },
  ];
  const boxSections = (mailbox: Mailbox): ContextMenuSection[] => [
    {
      items: [
        { id: "open", label: t("menu.open"), icon: "inbox", onSelect: () => mail().selectMailbox(mailbox.id) },
        {
          id: "sync",
          label: syncingOne === mailbox.id ? t("menu.sending") : t("menu.sendReceive"),
          icon: "refresh",
          onSelect: () => syncOne(mailbox.id),
        },
        { id: "references", label: t("menu.referencesInMailbox"), icon: "hash", onSelect: () => navigation().setView("references") },
      ],
    },
    {
      items: [
        { id: "unread", label: t("menu.showUnread"), icon: "mail", onSelect: () => mailboxThen(mailbox.id, "unread") },
        { id: "starred", label: t("menu.showStarred"), icon: "star", onSelect: () => mailboxThen(mailbox.id, "starred") },
      ],
    },
    { items: [{ id: "settings", label: t("menu.mailboxSettings"), icon: "settings", onSelect: settings }] },
  ];

  return (
    <section className="mailbox-section">
      <button type="button" className="sidebar-section-head" aria-expanded={open} onClick={() => setOpen(!open)}>
        <Icon name={open ? "chevronDown" : "chevronRight"} size={12} />
        Mailboxes
      </button>
      {open && (
        <ul className="mailbox-list">
          <li>
            <button
              type="button"
              className={unified ? "mailbox-row is-active" : "mailbox-row"}
              onClick={() => void mail().selectAllInboxes()}
              onContextMenu={(event) => allMenu.open(event, null)}
            >
              <Icon name="inbox" size={15} />
              <span className="mailbox-name">{t("sidebar.allInboxes")}</span>
            </button>
          </li>
          {mailboxes.map((mailbox) => (
            <MailboxEntry
              key={mailbox.id}
              mailbox={mailbox}
              active={mailbox.id === activeMailboxId}
              t={t}
              onMenu={(event) => boxMenu.open(event, mailbox)}
            />
          ))}
          <li>
            <button
              type="button"
              className={view === "outbox" ? "mailbox-row is-active" : "mailbox-row"}
              title={t("sidebar.outboxTitle")}
              onClick={() => navigation().setView("outbox")}
            >
              <Icon name="send" size={15} />
              <span className="mailbox-name">{t("sidebar.outbox")}</span>
              {outbox > 0 && <span className="nav-badge">{outbox}</span>}
            </button>
          </li>
          {access.canConnect && (
            <li>
              <button type="button" className="mailbox-row mailbox-add" onClick={() => mail().openConnectDialog(true)}>
                <Icon name="plus" size={15} />
                <span className="mailbox-name">{t("sidebar.connectMailbox")}</span>
              </button>
            </li>
          )}
        </ul>
      )}
      {allMenu.menu && (
        <ContextMenu
          x={allMenu.menu.x}
          y={allMenu.menu.y}
          header={t("sidebar.allInboxesHeader", { mailboxes: t("sidebar.mailboxCount", { count: mailboxes.length }) })}
          sections={allSections}
          onClose={allMenu.close}
        />
      )}
      {boxMenu.menu && (
        <ContextMenu
          x={boxMenu.menu.x}
          y={boxMenu.menu.y}
          header={boxMenu.menu.target.address}
          sections={boxSections(boxMenu.menu.target)}
          onClose={boxMenu.close}
        />
      )}
    </section>
  );
}
