import { useCallback, useEffect, useLayoutEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from "react";
import { Icon } from "../styles/icons/Icon.js";
import type { IconName } from "../styles/icons/iconSet.js";
import { focusMenu, onMenuKeyDown } from "./menuKeys.js";

export interface ContextMenuItem {
  id: string;
  label: string;
  icon?: IconName;
  danger?: boolean;
  disabled?: boolean;
  onSelect: () => unknown;
}

export interface ContextMenuSection {
  items: ContextMenuItem[];
}

export interface ContextMenuProps {
  x: number;
  y: number;
  sections: ContextMenuSection[];
  onClose: () => void;
  header?: string;
}

const EDGE = 8;

// Keeps a box of `size` at least 8 px inside a window side of `room`.
const clampToWindow = (wanted: number, size: number, room: number) =>
  Math.max(EDGE, Math.min(wanted, room - size - EDGE));

/** The application's own right-click menu, kept 8 px inside the window. */
export function ContextMenu({ x, y, sections, onClose, header }: ContextMenuProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState({ left: x, top: y });

  useLayoutEffect(() => {
    const box = ref.current?.getBoundingClientRect();
    if (!box) return;
    setPlace({
      left: clampToWindow(x, box.width, window.innerWidth),
      top: clampToWindow(y, box.height, window.innerHeight),
    });
  }, [x, y]);

  // The menu holds the keyboard while it is open; closed, it hands the focus back to where it was
  // unless that moved on outside the menu.
  useLayoutEffect(() => {
    const menu = ref.current;
    if (!menu) return;
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    focusMenu(menu);
    return () => {
      const active = document.activeElement;
      if (opener?.isConnected && (active === null || active === document.body || menu.contains(active))) opener.focus({ preventScroll: true });
    };
  }, []);

  useEffect(() => {
    const outside = (event: Event) => {
      if (!(event.target instanceof Node) || !ref.current?.contains(event.target)) onClose();
    };
    const escape = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    // Capturing, so that the press which closes the menu still reaches its own target.
    document.addEventListener("mousedown", outside, true);
    document.addEventListener("contextmenu", outside, true);
    document.addEventListener("keydown", escape);
    window.addEventListener("blur", onClose);
    return () => {
      document.removeEventListener("mousedown", outside, true);
      document.removeEventListener("contextmenu", outside, true);
      document.removeEventListener("keydown", escape);
      window.removeEventListener("blur", onClose);
    };
  }, [onClose]);

  const choose = (item: ContextMenuItem) => {
    onClose();
    // Not awaited; a failure nobody handles reaches the global notices.
    void item.onSelect();
  };

  return (
    <div ref={ref} className="context-menu" role="menu" tabIndex={-1} style={{ left: place.left, top: place.top }} onKeyDown={onMenuKeyDown}>
      {header && <div className="context-menu-header">{header}</div>}
      {sections.map((section, i) => (
        <div key={i} className="context-menu-section" role="group">
          {section.items.map((item) => (
            <button
              key={item.id}
              type="button"
              role="menuitem"
              className={item.danger ? "context-menu-item is-danger" : "context-menu-item"}
              disabled={item.disabled}
              onClick={() => choose(item)}
            >
              {item.icon ? <Icon name={item.icon} size={14} /> : <span className="menu-gutter" />}
              {item.label}
            </button>
          ))}
        </div>
      ))}
    </div>
  );
}

export interface ContextMenuState<T> {
  x: number;
  y: number;
  target: T;
}

export interface ContextMenuTrigger<T> {
  menu: ContextMenuState<T> | null;
  open: (event: ReactMouseEvent | MouseEvent, target: T) => void;
  close: () => void;
}

/** Where a view's context menu is open, and for which object. */
export function useContextMenuTrigger<T>(): ContextMenuTrigger<T> {
  const [menu, setMenu] = useState<ContextMenuState<T> | null>(null);
  const open = useCallback((event: ReactMouseEvent | MouseEvent, target: T) => {
    event.preventDefault();
    setMenu({ x: event.clientX, y: event.clientY, target });
  }, []);
  const close = useCallback(() => setMenu(null), []);
  return { menu, open, close };
}
