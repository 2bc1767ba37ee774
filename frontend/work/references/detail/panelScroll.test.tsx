import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import type { ReactElement } from "react";
import { afterEach, describe, expect, test } from "vitest";
import { buildReferenceDetail } from "../../../core/contract/fixtures/index.js";
import { MessagesCard } from "./MessagesCard.js";
import { ReferenceTabsCard } from "./ReferenceTabsCard.js";
import { ReferenceTasksCard } from "./ReferenceTasksCard.js";

afterEach(cleanup);

const reference = buildReferenceDetail({ messageCount: 0 });
const runBusy = async (write: () => Promise<void>) => write();

describe("the reference page's scrolling panels", () => {
  test.each<[string, () => ReactElement]>([
    ["Tasks", () => <ReferenceTasksCard reference={reference} tasks={[]} busy={false} runBusy={runBusy} />],
    ["Messages", () => <MessagesCard reference={reference} previews={[]} onOpenDialog={() => undefined} />],
    ["History", () => <ReferenceTabsCard reference={reference} history={[]} runBusy={runBusy} />],
  ])("%s is a named region in the Tab order, so the keys scroll it", (name, card) => {
    render(card());
    const region = screen.getByRole("region", { name });
    expect([region.className, region.tabIndex]).toEqual(["ref-panel-scroll", 0]);
  });

  test("the tabbed panel's region is named by the tab it shows", () => {
    render(<ReferenceTabsCard reference={reference} history={[]} runBusy={runBusy} />);
    fireEvent.click(screen.getByRole("button", { name: "People" }));
    expect(screen.getByRole("region", { name: "People" }).className).toBe("ref-panel-scroll");
    expect(screen.queryByRole("region", { name: "History" })).toBeNull();
  });
});
