/** A dialog on screen: its panel, what had the focus before it opened, and its Escape. */
export interface OpenDialog {
  panel: HTMLElement;
  opener: HTMLElement | null;
  /** The dialog the opener sat in, whose own opener takes over when this one is gone. */
  within: OpenDialog | undefined;
  escape(): void;
}

// In the order they opened; the last one shown holds the keyboard.
const open: OpenDialog[] = [];

const tabStopSelector = [
  "a[href]",
  "area[href]",
  "button",
  "input",
  "select",
  "textarea",
  "iframe",
  "summary",
  "[tabindex]",
  '[contenteditable]:not([contenteditable="false"])',
].join(", ");

/** The dialog in front: the last opened one that is shown (a hidden workspace pane hides its dialogs). */
export function frontDialog(): OpenDialog | undefined {
  return open.findLast((dialog) => dialog.panel.checkVisibility());
}

/** Whether a dialog is shown, so that the window's own shortcuts stand back. */
export const dialogShown = (): boolean => frontDialog() !== undefined;

/** The dialog whose panel holds the element, if any. */
export const dialogHolding = (element: Element | null): OpenDialog | undefined =>
  element ? open.findLast((dialog) => dialog.panel.contains(element)) : undefined;

function tabStops(panel: HTMLElement): HTMLElement[] {
  return [...panel.querySelectorAll<HTMLElement>(tabStopSelector)].filter(
    (element) => element.tabIndex >= 0 && !element.matches(":disabled") && element.checkVisibility(),
  );
}

// Tab and Shift+Tab go round the panel's own stops; from anywhere else they come back in.
function keepTabInside(event: KeyboardEvent, panel: HTMLElement) {
  const stops = tabStops(panel);
  const active = document.activeElement;
  const first = stops.at(0);
  const last = stops.at(-1);
  const onStop = stops.some((stop) => stop === active);
  let target: HTMLElement | undefined;
  if (!first || !last) target = panel;
  else if (!onStop) target = event.shiftKey ? last : first;
  else if (event.shiftKey && active === first) target = last;
  else if (!event.shiftKey && active === last) target = first;
  if (!target) return;
  event.preventDefault();
  target.focus();
}

// Before anything else on the page sees the key: the window's capture phase.
function onKeyDown(event: KeyboardEvent) {
  const front = frontDialog();
  if (!front) return;
  if (event.key === "Escape") {
    event.stopPropagation();
    front.escape();
  } else if (event.key === "Tab" && !event.ctrlKey && !event.altKey && !event.metaKey) {
    keepTabInside(event, front.panel);
  }
}

const focusable = (element: HTMLElement | null): element is HTMLElement =>
  element !== null && element !== document.body && element.isConnected;

/** Holds the dialog in front while it is open; the answer lets it go and hands the focus back. */
export function holdDialog(dialog: OpenDialog): () => void {
  if (open.length === 0) window.addEventListener("keydown", onKeyDown, true);
  open.push(dialog);
  if (!dialog.panel.contains(document.activeElement)) dialog.panel.focus();
  return () => {
    open.splice(open.indexOf(dialog), 1);
    if (open.length === 0) window.removeEventListener("keydown", onKeyDown, true);
    // Checked once the change is drawn: a panel still in the page was only re-mounted, and focus
    // that something else took on the way (a dialog opening in its place) stays where it is.
    queueMicrotask(() => {
      const active = document.activeElement;
      if (dialog.panel.isConnected || (active && active !== document.body && !dialog.panel.contains(active))) return;
      let from: OpenDialog | undefined = dialog;
      while (from && !focusable(from.opener)) from = from.within;
      from?.opener?.focus();
    });
  };
}
