import { act, cleanup, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, expect, test } from "vitest";
import { useMailStore } from "../../core/stores/index.js";
import { mailWorld, minutesAgo } from "../../core/stores/testing/standinStores.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { applySheet, themeColour } from "../../styles/testing/appliedSheet.js";
import { AttachmentScreens, type AttachmentScreenSet } from "../attachments/index.js";
import { ReaderPane } from "./ReaderPane.js";

// What the window's sheet makes of the reader's cell of the mail grid.

const rig = screenRig({ each: "stores" });
const world = mailWorld(rig);
const screens: AttachmentScreenSet = { FilePreview: () => null, SendToFinanceDrawer: () => null };
const WithScreens = ({ children }: { children: ReactNode }) => <AttachmentScreens value={screens}>{children}</AttachmentScreens>;

let removeSheet = () => {};
afterEach(() => {
  cleanup();
  removeSheet();
});

const fill = (element: Element | null) => (element ? getComputedStyle(element).backgroundColor : "not drawn");

test.each(["light", "dark"] as const)("in the %s theme the reader's cell, empty or not, has the toolbar's surface fill", async (theme) => {
  removeSheet = applySheet([], theme);
  const { unmount } = render(<ReaderPane />, { wrapper: WithScreens });
  expect(fill(screen.getByText("Nothing selected").closest(".pane"))).toBe(themeColour("--bg-surface"));
  unmount();

  render(<ReaderPane />, { wrapper: WithScreens });
  await act(() => useMailStore.getState().selectMessage(world.add({ sentAt: minutesAgo(5), subject: "Rates" }).id));
  await answered(rig, "the stand-in's answers");
  const region = screen.getByRole("region", { name: "Message" });
  expect([fill(region.closest(".pane")), fill(region.querySelector(".read-toolbar"))]).toEqual([themeColour("--bg-surface"), themeColour("--bg-surface")]);
});
