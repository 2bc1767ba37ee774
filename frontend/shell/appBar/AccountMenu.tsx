import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { getTranslator } from "../../core/i18n/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { activeWorkspaceOf } from "../activeWorkspace.js";
import { Avatar } from "../Avatar.js";
import { focusMenu, onMenuKeyDown } from "../menuKeys.js";
import { bindEscape } from "../useEscape.js";

interface MenuItem {
  label: string;
  icon: IconName;
  run(): void;
}

/** The user's avatar and name with the workspace; its menu opens the account, the settings, the chooser and sign-out. */
export function AccountMenu() {
  const t = getTranslator();
  const [open, setOpen] = useState(false);
  const wrap = useRef<HTMLDivElement>(null);
  // The button that opened it, which Escape gives the focus back to.
  const [button, setButton] = useState<HTMLButtonElement | null>(null);
  const menu = useRef<HTMLDivElement>(null);
  const user = useSessionStore((state) => state.bootstrap?.user ?? null);
  const workspaceName = useSessionStore((state) => activeWorkspaceOf(state)?.name ?? "");
  const several = useSessionStore((state) => (state.bootstrap?.workspaces.length ?? 0) > 1);
  const name = user?.displayName || user?.username || "?";

  useEffect(() => {
    if (!open) return;
    const onMouseDown = (event: MouseEvent) => {
      if (!wrap.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onMouseDown);
    return () => document.removeEventListener("mousedown", onMouseDown);
  }, [open]);

  useLayoutEffect(() => {
    if (open && menu.current) focusMenu(menu.current);
  }, [open]);

  bindEscape(() => {
    setOpen(false);
    button?.focus();
  }, open);

  const inMail = (then: () => void) => () => {
    setOpen(false);
    useManagementStore.getState().setWorkspace("mail");
    then();
  };
  const items: MenuItem[] = [
    { label: t("nav.account"), icon: "userCheck", run: inMail(() => useNavigationStore.getState().openAccount()) },
    { label: t("nav.zarimSettings"), icon: "settings", run: inMail(() => useNavigationStore.getState().openZarimSettings()) },
  ];
  if (several) {
    items.push({ label: t("header.switchWorkspace"), icon: "building", run: () => void useSessionStore.getState().selectWorkspace(null) });
  }
  items.push({ label: t("common.signOut"), icon: "logOut", run: () => void useSessionStore.getState().signOut() });

  return (
    <div className="appbar-account-wrap" ref={wrap}>
      <button ref={setButton} type="button" className="appbar-account" aria-haspopup="menu" aria-expanded={open} onClick={() => setOpen(!open)}>
        <Avatar name={name} size={26} />
        <span className="appbar-account-name">
          <strong title={name}>{name}</strong>
          <span className="muted" title={workspaceName}>
            {workspaceName}
          </span>
        </span>
        <Icon name="chevronDown" size={14} />
      </button>
      {open && (
        <div ref={menu} className="menu-popover" role="menu" tabIndex={-1} onKeyDown={onMenuKeyDown}>
          <div className="menu-head">
            <strong>{name}</strong>
            <span className="muted">{workspaceName}</span>
          </div>
          {items.map((item) => (
            <button key={item.label} type="button" role="menuitem" onClick={item.run}>
              <Icon name={item.icon} size={15} />
              {item.label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
