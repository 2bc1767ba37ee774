import { apiClient } from "../../core/api/index.js";
import { getTranslator } from "../../core/i18n/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore, useNavigationStore, type Workspace } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useHasBusiness, useIsOwnerOrAdmin } from "../activeWorkspace.js";

/** Switches the Business module on, then opens it; any failure lands in the workspace settings' overview. */
async function switchOnBusiness(): Promise<void> {
  try {
    await apiClient.setModuleEnabled("management", true);
    await useSessionStore.getState().refresh();
    useManagementStore.getState().setWorkspace("management");
  } catch {
    useNavigationStore.getState().openZarimSettings();
  }
}

const tabClass = (active: boolean) => (active ? "appbar-switch-tab is-active" : "appbar-switch-tab");

/** Mail and Business tabs; for an owner or admin without the Business module, the button that switches it on. */
export function WorkspaceSwitch({ variant }: { variant: Workspace }) {
  const t = getTranslator();
  const business = useHasBusiness();
  const admin = useIsOwnerOrAdmin();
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
    <button type="button" className="appbar-switch-off" title={t("header.managementOff")} onClick={() => void switchOnBusiness()}>
      <Icon name="grid" size={14} />
      Business
      <Icon name="plus" size={12} />
    </button>
  );
}
