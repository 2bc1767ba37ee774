import { act, render, screen } from "@testing-library/react";
import { expect, test } from "vitest";
import { currentLocale, getTranslator, setLocale } from "./index";

function SignOut() {
  const t = getTranslator();
  return (
    <button lang={currentLocale()}>
      {t("common.signOut")} · {t("sidebar.mailboxCount", { count: 2 })}
    </button>
  );
}

test("a view re-renders in the language that was switched to", async () => {
  render(<SignOut />);
  expect(screen.getByRole("button").textContent).toBe("Sign out · 2 mailboxes");
  await act(() => setLocale("de"));
  expect(screen.getByRole("button").textContent).toBe("Abmelden · 2 Postfächer");
  expect(screen.getByRole("button").getAttribute("lang")).toBe("de");
});
