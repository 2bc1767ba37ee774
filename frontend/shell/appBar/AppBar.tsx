import { useRef, useState, type ComponentType } from "react";
import { getTranslator } from "../../core/i18n/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore, useNavigationStore, type Workspace } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { activeWorkspaceOf } from "../activeWorkspace.js";
import { LogoLockup } from "../LogoLockup.js";
import { NotificationCentre } from "../notifications/index.js";
import { ThemeToggle } from "../ThemeToggle.js";
import { dragRegion, WindowControls } from "../TitleBar.js";
import { AccountMenu } from "./AccountMenu.js";
import { AllowancePill } from "./AllowancePill.js";
import { AppBarSearch } from "./AppBarSearch.js";
import { QuickActions } from "./QuickActions.js";
import { ReviewButton } from "./ReviewButton.js";
import { WorkspaceSwitch } from "./WorkspaceSwitch.js";

export type SupportModalComponent = ComponentType<{ onClose: () => void }>;

export interface AppBarProps {
  variant: Workspace;
  /** Fetches the support dialog's module; called the first time help is pressed. */
  loadSupportModal: () => Promise<SupportModalComponent>;
}

/** The help button and the support dialog it opens once its module has arrived. */
function HelpButton({ loadSupportModal }: Pick<AppBarProps, "loadSupportModal">) {
  const t = getTranslator();
  const [open, setOpen] = useState(false);
  const [Modal, setModal] = useState<SupportModalComponent | null>(null);
  const loading = useRef(false);
  const press = () => {
    setOpen(true);
    if (loading.current) return;
    loading.current = true;
    void loadSupportModal().then((component) => setModal(() => component));
  };
  return (
    <>
      <button type="button" className="icon-button" aria-label={t("header.help")} title={t("header.helpTitle")} onClick={press}>
        <Icon name="help" />
      </button>
      {open && Modal && <Modal onClose={() => setOpen(false)} />}
    </>
  );
}

function goHome(variant: Workspace) {
  if (variant === "management") useManagementStore.getState().setView("today");
  else useNavigationStore.getState().setView("home");
}

/** The workspace's own logo, once it has set one, with a small credit to the maker; else the maker's mark. */
function BrandMark() {
  const logo = useSessionStore((state) => activeWorkspaceOf(state)?.brandLogoUrl ?? null);
  if (!logo) return <LogoLockup size={22} />;
  return (
    <>
      <img className="appbar-workspace-logo" src={logo} alt="" />
      <span className="appbar-powered">
        powered by <LogoLockup size={11} />
      </span>
    </>
  );
}

/** The top bar of both workspaces; it is also the window's drag strip and carries the window controls. */
export function AppBar({ variant, loadSupportModal }: AppBarProps) {
  return (
    <header className="appbar" {...dragRegion}>
      <div className="appbar-brand">
        <button type="button" className="appbar-logo" title="Zarim" onClick={() => goHome(variant)}>
          <BrandMark />
        </button>
        <WorkspaceSwitch variant={variant} />
      </div>
      {variant === "mail" && <QuickActions />}
      <div className="appbar-centre" {...dragRegion}>
        <AppBarSearch variant={variant} />
        <ReviewButton variant={variant} />
      </div>
      <div className="appbar-right">
        <AllowancePill />
        <AccountMenu />
        <NotificationCentre />
        <ThemeToggle />
        <HelpButton loadSupportModal={loadSupportModal} />
        <WindowControls />
      </div>
    </header>
  );
}
