/** Runs `task` once the browser has painted the frame now being drawn. */
export function afterPaint(task: () => void): void {
  requestAnimationFrame(() => setTimeout(task));
}

/**
 * Sets a performance mark named `name` once the browser has painted the current frame, so that
 * start-up can be measured to a screen actually being on screen.
 */
export function markPainted(name: string): void {
  afterPaint(() => performance.mark(name));
}

/** The mark the sign-in form sets when it is first on screen. */
export const SIGN_IN_PAINTED = "zarim:sign-in-form-painted";

let firstScreenShown: () => void = () => undefined;

/**
 * Settles once the window's first screen after the boot screen is on screen. Start-up work that
 * screen does not need (modules for later screens, fetches behind it) waits for it, so that it
 * does not hold up that first paint.
 */
export const firstScreenPainted = new Promise<void>((resolve) => (firstScreenShown = resolve));

/** Called by the root router whenever it draws a screen other than the boot screen. */
export function markFirstScreen(): void {
  afterPaint(firstScreenShown);
}
