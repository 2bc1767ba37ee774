import { getTranslator } from "../../core/i18n/index.js";
import { digestSignatures, useDigestPoller, useMailStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useMailboxStatsRefresh } from "../useMailboxStatsRefresh.js";
import { indexedPercent, mailboxStatus, storageFigure } from "./mailboxStatus.js";

const ROWS_SHOWN = 3;
const HIGH_STORAGE = 85;
const grouped = (count: number) => count.toLocaleString();

/** Indexing progress of every mailbox still on its first index, and the fullest server storage. */
export function SyncFooter() {
  const t = getTranslator();
  const mailboxes = useMailStore((s) => s.mailboxes);
  const syncSignature = useDigestPoller((s) => digestSignatures(s.digest).sync);
  const indexing = mailboxes.filter((mailbox) => mailboxStatus(mailbox).indexing);
  const storage = storageFigure(mailboxes);

  useMailboxStatsRefresh(indexing.length > 0, `${indexing.length}:${syncSignature}`);

  if (indexing.length === 0 && storage === null) return null;
  return (
    <div className="sync-foot">
      {indexing.slice(0, ROWS_SHOWN).map((mailbox) => {
        const indexed = mailbox.sync?.indexedCount ?? 0;
        const total = mailbox.sync?.serverTotal ?? 0;
        const percent = total > 0 ? indexedPercent(indexed, total) : null;
        const title =
          percent === null
            ? t("sidebar.indexedOnly", { address: mailbox.address, indexed: grouped(indexed) })
            : t("sidebar.indexedOf", { address: mailbox.address, indexed: grouped(indexed), total: grouped(total) });
        return (
          <div key={mailbox.id} className="sync-foot-row" title={title}>
            <span className="dot-pulse" />
            <span className="sync-foot-name">{(mailbox.displayName || mailbox.address).split("@")[0]}</span>
            <span className="sync-foot-count">
              {grouped(indexed)}
              {percent !== null && ` / ${grouped(total)} · ${percent}%`}
            </span>
            <span className="sync-foot-track">
              <span style={{ width: `${percent ?? 8}%` }} />
            </span>
          </div>
        );
      })}
      {storage !== null && (
        <div
          className={storage >= HIGH_STORAGE ? "sync-foot-row sync-foot-quota is-high" : "sync-foot-row sync-foot-quota"}
          title={t("sidebar.quotaTitle")}
        >
          <Icon name="archive" size={12} />
          <span>{t("sidebar.serverStorage", { percent: storage })}</span>
          <span className="sync-foot-track">
            <span style={{ width: `${Math.min(100, storage)}%` }} />
          </span>
        </div>
      )}
    </div>
  );
}
