import { useState } from "react";
import { getTranslator } from "../../core/i18n/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";

/** New message, and send and receive with a spinning icon while it runs. */
export function QuickActions() {
  const t = getTranslator();
  const [busy, setBusy] = useState(false);
  const sendAndReceive = async () => {
    setBusy(true);
    try {
      const mail = useMailStore.getState();
      await mail.sendAndReceive({ force: true });
      await mail.refresh();
    } finally {
      setBusy(false);
    }
  };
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
