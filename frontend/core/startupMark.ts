/**
 * Sets a performance mark named `name` once the browser has painted the current frame, so that
 * start-up can be measured to a screen actually being on screen.
 */
export function markPainted(name: string): void {
  requestAnimationFrame(() => setTimeout(() => performance.mark(name)));
}

/** The mark the sign-in form sets when it is first on screen. */
export const SIGN_IN_PAINTED = "zarim:sign-in-form-painted";
