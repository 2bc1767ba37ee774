import { act, render, screen } from "@testing-library/react";
import { describe, expect, test } from "vitest";
import { createStore } from "zustand/vanilla";
import type { SessionBootstrap, TerminologyEntry } from "../contract";
import { buildActiveWorkspace, buildSessionBootstrap } from "../contract/fixtures";
import { createTermLabels } from "./termLabels";

function sessionWith(terminology: TerminologyEntry[] | null, organizationId = "org-1") {
  const bootstrap =
    terminology === null
      ? buildSessionBootstrap({ activeWorkspace: null })
      : buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ organizationId, terminology }) });
  return createStore<{ bootstrap: SessionBootstrap | null }>()(() => ({ bootstrap }));
}

const entry = (entityKey: TerminologyEntry["entityKey"], singular: string, plural: string) => ({ entityKey, singular, plural });

describe("termLabel", () => {
  test.each<[string, TerminologyEntry[] | null, string, string, string]>([
    ["the workspace's own name", [entry("customer", "Client", "Clients")], "customer", "Client", "Clients"],
    ["the default without an entry", [entry("supplier", "Vendor", "Vendors")], "customer", "Customer", "Customers"],
    ["the default without a workspace", null, "company", "Company", "Companies"],
    ["an entry as a whole", [entry("company", "Company", "Firms")], "company", "Company", "Firms"],
    ["the first of two entries", [entry("location", "Site", "Sites"), entry("location", "Depot", "Depots")], "location", "Site", "Sites"],
    ["the key itself for an unknown kind", [], "vessel", "vessel", "vessel"],
    ["the key itself for an inherited name", [], "toString", "toString", "toString"],
  ])("%s", (_case, terminology, key, singular, plural) => {
    const { termLabel } = createTermLabels(sessionWith(terminology));
    expect(termLabel(key)).toBe(singular);
    expect(termLabel(key, { plural: true })).toBe(plural);
  });
});

test("liveTermLabel re-renders a view when the active organisation changes", () => {
  const session = sessionWith([entry("customer", "Client", "Clients")]);
  const { liveTermLabel } = createTermLabels(session);
  function Heading() {
    return <h1>{liveTermLabel("customer", { plural: true })}</h1>;
  }
  render(<Heading />);
  expect(screen.getByRole("heading").textContent).toBe("Clients");

  const other = sessionWith([entry("customer", "Guest", "Guests")], "org-2").getState();
  act(() => session.setState(other));
  expect(screen.getByRole("heading").textContent).toBe("Guests");
});
