import type { FolderSpecialUse } from "../../core/contract/index.js";
import { getTranslator } from "../../core/i18n/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";

const specialFolders: { use: FolderSpecialUse; icon: IconName }[] = [
  { use: "ARCHIVE", icon: "archive" },
  { use: "SPAM", icon: "filter" },
  { use: "TRASH", icon: "trash" },
];

/** The active mailbox's archive, junk and trash folders. */
export function SpecialStrip() {
  const t = getTranslator();
  const activeMailboxId = useMailStore((s) => s.activeMailboxId);
  const folders = useMailStore((s) => s.folders);
  const activeSpecialUse = useMailStore((s) => s.activeSpecialUse);
  if (!activeMailboxId || folders.length === 0) return null;
  const held = specialFolders.filter(({ use }) => folders.some((folder) => folder.specialUse === use));
  return (
    <div className="fav-strip special-strip">
      {held.map(({ use, icon }) => (
        <button
          key={use}
          type="button"
          className={activeSpecialUse === use ? "fav-icon is-active" : "fav-icon"}
          title={t(`folder.${use}`)}
          aria-label={t(`folder.${use}`)}
          onClick={() => void useMailStore.getState().selectSpecial(use)}
        >
          <Icon name={icon} size={17} />
          <span className="fav-icon-label">{t(`folder.${use}`)}</span>
        </button>
      ))}
    </div>
  );
}
