import { cleanup, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, expect, test } from "vitest";
import { PageSurface } from "./PageSurface.js";

afterEach(cleanup);

test("the page area is a named region in the Tab order, so the keys scroll a page larger than the window", () => {
  render(
    <PageSurface
      loading={false}
      placing={false}
      pageSize={{ width: 612, height: 792 }}
      canvas={createRef()}
      pageElement={createRef()}
      testId="page"
      onClick={() => undefined}
    >
      <span>field</span>
    </PageSurface>,
  );
  const region = screen.getByRole("region", { name: "Page" });
  expect([region.className, region.tabIndex]).toEqual(["pdf-scroll", 0]);
  expect(region.contains(screen.getByTestId("page"))).toBe(true);
});
