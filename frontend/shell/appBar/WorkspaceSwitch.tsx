import { getTranslator } from "../../core/i18n/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore, useNavigationStore, type Workspace } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useHasBusiness, useIsOwnerOrAdmin } from "../activeWorkspace.js";
import { useWrite } from "../useWrite.js";

/** Switches the Business module on, then opens it; any failure lands in the workspace settings' overview. */
function useSwitchOnBusiness(): { switchOn(): Promise<void>; running: boolean } {
  const write = useWrite();
  const switchOn = async () => {
    const outcome = await write.run(true, async (api) => {
      await api.setModuleEnabled("management", true);
      await useSessionStore.getState().refresh();
    });
    if (outcome.done) useManagementStore.getState().setWorkspace("management");
    else useNavigationStore.getState().openZarimSettings();
  };
  return { switchOn, running: write.running !== null };
}

const tabClass = (active: boolean) => (active ? "appbar-switch-tab is-active" : "appbar-switch-tab");

/** Mail and Business tabs; for an owner or admin without the Business module, the button that switches it on. */
export function WorkspaceSwitch({ variant }: { variant: Workspace }) {
  const t = getTranslator();
  const business = useHasBusiness();
  const admin = useIsOwnerOrAdmin();
  const switching = useSwitchOnBusiness();
  const setWorkspace = (workspace: Workspace) => useManagementStore.getState().setWorkspace(workspace);
  if (business) {
    return (
      <div className="appbar-switch" role="tablist" aria-label={t("header.workspace")}>
        <button
          type="button"
          role="tab"
          aria-selected={variant === "mail"}
          className={tabClass(variant === "mail")}
          title={t("header.mailTitle")}
          onClick={() => setWorkspace("mail")}
        >
          <Icon name="mail" size={14} />
          {t("header.mail")}
        </button>
        <button
          type="button"
          role="tab"
          aria-selected={variant === "management"}
          className={tabClass(variant === "management")}
          title={t("header.businessTitle")}
          onClick={() => setWorkspace("management")}
        >
          <Icon name="grid" size={14} />
          {t("header.business")}
        </button>
      </div>
    );
  }
  if (!admin) return null;
  return (
    <button type="button" className="appbar-switch-off" title={t("header.managementOff")} disabled={switching.running} onClick={() => void switching.switchOn()}>
      <Icon name="grid" size={14} />
      Business
      <Icon name="plus" size={12} />
    </button>
  );
}
