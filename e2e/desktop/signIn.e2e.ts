import { expect, test } from "vitest";
import { desktopWalk, firstOf } from "../support/desktopSignIn.js";
import { forgetKeptSessions } from "../support/keptSessions.js";

// The release build talks to the stand-in on its fixed port (scripts/build).
const walk = desktopWalk();

test.each(["light", "dark"])("the sign-in screen is styled the same by its own sheet as by the product sheet (%s)", async (theme) => {
  forgetKeptSessions();
  const session = await walk.open();
  await firstOf(session, ["form input[type=password]"]);
  await session.execute(`document.documentElement.setAttribute("data-theme", arguments[0]);`, [theme]);
  // The product sheet arrives behind the first screen; each element's computed style, and its
  // pseudo-elements', is read without it and with it, once the screen's entrance animations are
  // over (read halfway, the two readings would differ by the time between them).
  const differing = await session.executeAsync<string[]>(
    `const done = arguments[arguments.length - 1];
     const product = () => [...document.querySelectorAll("link[rel=stylesheet]")].filter((link) => !link.href.includes("/first-screens-"));
     const styles = () => [...document.querySelectorAll("*")].flatMap((element) =>
       ["", "::before", "::after", "::placeholder"].map((pseudo) => {
         const style = getComputedStyle(element, pseudo || null);
         return element.tagName + "." + element.className + pseudo + " " + [...style].map((name) => name + ":" + style.getPropertyValue(name)).join(";");
       }));
     const compare = async () => {
       if (!product().some((link) => link.sheet)) return setTimeout(compare, 100);
       const entering = document.getAnimations().filter((a) => a.effect?.getComputedTiming().endTime !== Infinity);
       await Promise.all(entering.map((a) => a.finished.catch(() => undefined)));
       for (const link of product()) link.disabled = true;
       const own = styles();
       for (const link of product()) link.disabled = false;
       const whole = styles();
       done(own.filter((style, i) => style !== whole[i]).map((style) => style.slice(0, 300)));
     };
     compare();`,
  );
  expect(differing).toEqual([]);
});

test("a signed-in session survives a restart of the host", async () => {
  await walk.openSignedIn();
  // The backend is read without cross-origin checks, so no address costs a preflight first.
  await expect(walk.standin.control("/preflights")).resolves.toEqual({ count: 0 });
  await walk.close();

  const session = await walk.open();
  expect(await firstOf(session, [".workspace-pane", "form input[type=password]"])).toBe(".workspace-pane");
});
