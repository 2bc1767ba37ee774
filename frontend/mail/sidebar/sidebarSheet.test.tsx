import { act, cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { buildActiveWorkspace, buildMailbox, buildMailboxSync, buildMember, buildSessionBootstrap } from "../../core/contract/fixtures/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore, useNavigationStore } from "../../core/stores/index.js";
import { fakeContext } from "../../core/stores/testing/fakeContext.js";
import { settle } from "../../core/stores/testing/standinStores.js";
import { installWindowStores } from "../../core/stores/testing/windowStores.js";
import { applySheet } from "../../styles/testing/appliedSheet.js";
import { MailSidebar } from "./MailSidebar.js";

// What the window's sheet makes of the side bar: its scrolling column, the indexing card and the icon row.

let removeSheet = () => {};
afterEach(() => {
  cleanup();
  removeSheet();
  localStorage.clear();
});

async function shown() {
  removeSheet = applySheet([]);
  const workspace = buildActiveWorkspace({ role: "OWNER" });
  const mailboxes = [
    buildMailbox({
      address: "a-very-long-shared-mailbox-name@x.example",
      displayName: "",
      sync: buildMailboxSync({ initialIndexCompletedAt: null, indexedCount: 123_456, serverTotal: 987_654 }),
    }),
  ];
  installWindowStores(fakeContext({ mailboxStats: () => mailboxes, members: () => [buildMember({ membershipId: workspace.membershipId })] }).context);
  useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: workspace }) });
  useNavigationStore.setState({ view: "mail" });
  useMailStore.setState({ mailboxes });
  render(<MailSidebar />);
  await act(() => settle(0));
}

test("an indexing row stays inside its card, and its bar is drawn at its share of the track", async () => {
  await shown();
  const row = document.querySelector(".sync-foot-row");
  const bar = row?.querySelector<HTMLElement>(".sync-foot-track > span");
  expect(row && [getComputedStyle(row).overflow, getComputedStyle(row).minWidth]).toEqual(["hidden", "0"]);
  expect(bar && [getComputedStyle(bar).display, bar.style.width]).toEqual(["block", "12%"]);
});

test("every icon of the foot row has a name and a tooltip, its label being hidden there", async () => {
  await shown();
  const foot = document.querySelector(".foot-nav") as HTMLElement;
  const labels = [...foot.querySelectorAll(".nav-label")].map((label) => getComputedStyle(label).display);
  expect(new Set(labels)).toEqual(new Set(["none"]));
  const entries = [...foot.querySelectorAll<HTMLButtonElement>(".nav-entry")];
  expect(entries.map((entry) => [entry.getAttribute("aria-label"), entry.title])).toEqual(
    entries.map((entry) => [expect.stringMatching(/\S/), entry.getAttribute("aria-label")]),
  );
  expect(within(foot).getByRole("button", { name: "Calendar" }).title).toBe("Calendar");
  expect(screen.getAllByRole("button", { name: "Calendar" })).toHaveLength(1);
});

test("a short window scrolls the column of favourites and mailboxes, whose parts keep their height", async () => {
  await shown();
  const column = document.querySelector(".sidebar-scroll") as HTMLElement;
  expect(getComputedStyle(column).overflowY).toBe("auto");
  expect([...column.children].map((part) => [part.className, getComputedStyle(part).flexShrink])).toEqual(
    [...column.children].map((part) => [part.className, "0"]),
  );
});
