import { getTranslator } from "../../core/i18n/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { activeWorkspaceOf } from "../activeWorkspace.js";

/**
 * The share of the user's own AI allowance used; opens "My AI", the page that shows that same
 * share (the workspace's AI settings show the whole organisation's). Hidden without a credit limit.
 */
export function AllowancePill() {
  const t = getTranslator();
  const workspace = useSessionStore((state) => activeWorkspaceOf(state));
  const allowance = workspace?.aiAllowance;
  if (!allowance || allowance.creditLimit <= 0) return null;
  const open = () => {
    useManagementStore.getState().setWorkspace("mail");
    useNavigationStore.getState().openSettings("my-ai");
  };
  return (
    <button
      type="button"
      className={allowance.warning ? "allowance-pill is-warn" : "allowance-pill"}
      title={t("header.allowanceTitle", { date: allowance.periodEnd })}
      onClick={open}
    >
      <Icon name="sparkle" size={13} />
      {`${allowance.percentUsed}%`}
    </button>
  );
}
