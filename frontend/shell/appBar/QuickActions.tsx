import { getTranslator } from "../../core/i18n/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useWrite } from "../useWrite.js";

/** New message, and send and receive with a spinning icon while it runs. */
export function QuickActions() {
  const t = getTranslator();
  // A failure goes to the window's notices.
  const write = useWrite();
  const busy = write.running !== null;
  const sendAndReceive = () =>
    write.run(
      true,
      async () => {
        const mail = useMailStore.getState();
        await mail.sendAndReceive({ force: true });
        await mail.refresh();
      },
      { notice: true },
    );
  return (
    <div className="appbar-quick">
      <button
        type="button"
        className="icon-button"
        aria-label={t("header.newMessage")}
        title={t("header.newMessageTitle")}
        onClick={() => useMailStore.getState().openCompose()}
      >
        <Icon name="pen" />
      </button>
      <button
        type="button"
        className="icon-button"
        aria-label={t("header.sendReceive")}
        title={t("header.sendReceive")}
        disabled={busy}
        onClick={() => void sendAndReceive()}
      >
        <Icon name="refresh" className={busy ? "is-spinning" : undefined} />
      </button>
    </div>
  );
}
