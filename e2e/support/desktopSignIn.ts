import type { DriverSession } from "./webdriver.js";

// Resolves with the first of the selectors present on the host's page.
export const firstOf = (driver: DriverSession, selectors: string[]) =>
  driver.executeAsync<string>(
    `const [selectors, done] = arguments;
     const look = () => { const hit = selectors.find((s) => document.querySelector(s)); hit ? done(hit) : setTimeout(look, 100); };
     look();`,
    [selectors],
  );

// Fills the sign-in form the way typing does (React reads input events) and sends it.
export async function submitSignIn(driver: DriverSession, username: string, password: string): Promise<void> {
  await driver.execute(
    `const [username, password] = arguments;
     const set = (input, value) => {
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
       input.dispatchEvent(new Event("input", { bubbles: true }));
     };
     set(document.querySelector("form input:not([type=password])"), username);
     set(document.querySelector("form input[type=password]"), password);
     document.querySelector("form button[type=submit]").click();`,
    [username, password],
  );
}

/** Signs the stand-in's demo login in, unless a session kept from an earlier run opens signed in. */
export async function signedInWorkspace(driver: DriverSession, username: string, password: string): Promise<void> {
  if ((await firstOf(driver, [".workspace-pane", "form input[type=password]"])) === ".workspace-pane") return;
  // The form is drawn before the session check behind it has settled; a sign-in sent at once can be lost.
  await new Promise((r) => setTimeout(r, 500));
  await submitSignIn(driver, username, password);
  await firstOf(driver, [".workspace-pane"]);
}

/** Clicks the first element of the selector whose text starts with `text`, once it is there; false after 15 s. */
export const pressByText = (driver: DriverSession, selector: string, text: string) =>
  driver.executeAsync<boolean>(
    `const [selector, text, done] = arguments;
     const started = Date.now();
     const look = () => {
       const hit = [...document.querySelectorAll(selector)].find((el) => el.textContent.trim().startsWith(text));
       if (hit) { hit.click(); done(true); } else if (Date.now() - started > 15000) done(false); else setTimeout(look, 100);
     };
     look();`,
    [selector, text],
  );
