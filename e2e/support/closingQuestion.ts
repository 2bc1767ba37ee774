import type { Page } from "playwright-core";

// The window's own question before typed work goes ("Discard this message? Nothing is saved.",
// "Close without saving?"): its first button keeps the work, its primary one lets it go.

/** The question, while one is shown. */
export const closingQuestion = (page: Page) => page.locator(".modal-question");

/** Lets the work go once the question shows, and waits until it is gone. */
export async function letWorkGo(page: Page): Promise<void> {
  const question = closingQuestion(page);
  await question.locator(".btn-primary").click();
  await question.waitFor({ state: "detached" });
}
