import "../../styles/sheets/settings.js";
import { useNavigationStore } from "../../core/stores/index.js";
import { SettingsFrame } from "../frame/SettingsFrame.js";
import { ACCOUNT_FALLBACK_PAGE, accountPageGroups } from "./accountPages.js";

/** The signed-in user's own settings: view `account`, opened at the navigation's settings target. */
export function AccountShell() {
  const target = useNavigationStore((state) => state.settingsTarget);
  return (
    <SettingsFrame
      title="Account"
      subtitle="Yours alone. Nothing here changes anything for anyone else."
      groups={accountPageGroups(target?.detail ?? null)}
      fallbackId={ACCOUNT_FALLBACK_PAGE}
      focus={target?.page ?? null}
      onBack={() => useNavigationStore.getState().setView("mail")}
      backLabel="Back to mail"
    />
  );
}
