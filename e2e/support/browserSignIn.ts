import type { Page } from "playwright-core";

/** Signs `login` in on the browser build at `url` and waits for the frame, past the first session's notice. */
export async function signInBrowser(page: Page, url: string, login: string, password: string): Promise<void> {
  await page.goto(url);
  await page.getByLabel("Username").fill(login);
  await page.getByLabel("Password", { exact: true }).fill(password);
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.locator(".app-frame .appbar").waitFor();
  // The activity notice comes with a login's first session only.
  const notice = page.getByRole("button", { name: "I have read this" });
  if (await notice.waitFor({ timeout: 5_000 }).then(() => true, () => false)) {
    await notice.click();
    await notice.waitFor({ state: "detached" });
  }
}
