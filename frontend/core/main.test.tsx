import { act } from "react";
import { expect, test } from "vitest";

test("start-up renders into #root", async () => {
  document.body.innerHTML = '<div id="root"></div>';
  await act(async () => {
    await import("./main.js");
  });
  expect(document.getElementById("root")?.textContent).toBe("Zarim");
});
