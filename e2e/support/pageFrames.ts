import type { Page } from "playwright-core";

// Waits on what the page draws, in place of fixed pauses.

/** Resolves once the page has drawn `count` more frames: what a change of size, theme or data lays out is laid out by then. */
export const frames = (page: Page, count = 2) =>
  page.evaluate(
    (left) =>
      new Promise<void>((done) => {
        const step = (more: number) => (more === 0 ? done() : requestAnimationFrame(() => step(more - 1)));
        step(left);
      }),
    count,
  );

/** Resolves once the transitions a change started have run: a frame for them to start, then their end. */
export async function transitionsDone(page: Page): Promise<void> {
  await frames(page, 1);
  await page.evaluate(() => Promise.all(document.getAnimations().flatMap((running) => (running instanceof CSSTransition ? [running.finished.catch(() => undefined)] : []))));
}
