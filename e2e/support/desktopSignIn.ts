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
