import { useEffect, useLayoutEffect, useRef, useState, type ComponentType } from "react";
import { getTranslator } from "../../core/i18n/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore, useNavigationStore, type Workspace } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { activeWorkspaceOf } from "../activeWorkspace.js";
import { keyboardPage } from "../commands/index.js";
import { LogoLockup } from "../LogoLockup.js";
import { focusMenu, onMenuKeyDown } from "../menuKeys.js";
import { NotificationCentre } from "../notifications/index.js";
import { ThemeToggle } from "../ThemeToggle.js";
import { dragRegion, WindowControls } from "../TitleBar.js";
import { bindEscape } from "../useEscape.js";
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

/**
 * The help button: a menu of the keyboard page (which "?" opens too) and the support dialog,
 * which opens once its module has arrived.
 */
function HelpButton({ loadSupportModal }: Pick<AppBarProps, "loadSupportModal">) {
  const t = getTranslator();
  const [menu, setMenu] = useState(false);
  const [open, setOpen] = useState(false);
  const [Modal, setModal] = useState<SupportModalComponent | null>(null);
  const loading = useRef(false);
  const wrap = useRef<HTMLDivElement>(null);
  // The button that opened it, which Escape gives the focus back to.
  const [opener, setOpener] = useState<HTMLButtonElement | null>(null);
  const popover = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (menu && popover.current) focusMenu(popover.current);
  }, [menu]);
  bindEscape(() => {
    setMenu(false);
    opener?.focus();
  }, menu);
  useEffect(() => {
    if (!menu) return;
    const onMouseDown = (event: MouseEvent) => {
      if (!wrap.current?.contains(event.target as Node)) setMenu(false);
    };
    document.addEventListener("mousedown", onMouseDown);
    return () => document.removeEventListener("mousedown", onMouseDown);
  }, [menu]);
  const shortcuts = () => {
    setMenu(false);
    useManagementStore.getState().setWorkspace("mail");
    void keyboardPage.run();
  };
  const support = () => {
    setMenu(false);
    setOpen(true);
    if (loading.current) return;
    loading.current = true;
    void loadSupportModal().then((component) => setModal(() => component));
  };
  return (
    <div className="appbar-help-wrap" ref={wrap}>
      <button
        ref={setOpener}
        type="button"
        className="icon-button"
        aria-label={t("header.help")}
        title={t("header.helpTitle")}
        aria-haspopup="menu"
        aria-expanded={menu}
        onClick={() => setMenu(!menu)}
      >
        <Icon name="help" />
      </button>
      {menu && (
        <div ref={popover} className="menu-popover" role="menu" tabIndex={-1} onKeyDown={onMenuKeyDown}>
          <button type="button" role="menuitem" onClick={shortcuts}>
            <Icon name="command" size={15} />
            {t("header.helpTitle")}
          </button>
          <button type="button" role="menuitem" onClick={support}>
            <Icon name="help" size={15} />
            {t("header.support")}
          </button>
        </div>
      )}
      {open && Modal && <Modal onClose={() => setOpen(false)} />}
    </div>
  );
}

function goHome(variant: Workspace) {
  if (variant === "management") useManagementStore.getState().setView("page");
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
