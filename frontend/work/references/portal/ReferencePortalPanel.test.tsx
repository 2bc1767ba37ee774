import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../../core/session/index.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { ReferencePortalPanel } from "./index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const portal = () => books().portal;
let referenceId: string;
let clientId: string;
let otherCompanyId: string;

beforeEach(async () => {
  const shared = new Set(portal().shares.map((s) => s.target_id));
  const reference = rig.harness.standin.state.world.references.find((r) => r.organizationId === demoIds.organization && !shared.has(r.id));
  const relationship = portal().relationships[0];
  const other = books().companies.find((c) => !portal().relationships.some((r) => r.company_id === c.id));
  if (!reference || !relationship || !other) throw new Error("the seed lacks a portal to test with");
  [referenceId, clientId, otherCompanyId] = [reference.id, relationship.company_id, other.id];
});

const card = () => document.querySelector(".ref-panel");
const line = () => card()?.querySelector("p.muted.small")?.textContent;
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;

async function mount(primaryCompanyId: string | null) {
  rig.calls.length = 0;
  render(<ReferencePortalPanel referenceId={referenceId} primaryCompanyId={primaryCompanyId} />);
  await until(() => rig.callsOf("portalOverview").length === 1, "the overview");
  await answered(rig, "the overview");
}

/** Waits for the overview read again after an action. */
const reread = async (reads: number) => {
  await until(() => rig.callsOf("portalOverview").length === reads, "the new overview");
  await answered(rig, "the new overview");
};

describe("sharing", () => {
  test("puts the job on the portal with the chosen policies and takes it off again", async () => {
    await mount(clientId);
    const relationship = portal().relationships[0];
    expect(line()).toBe(`Make this job visible to ${relationship?.company_name} on their portal.`);
    for (const name of ["They see the status", "They see the dates"]) fireEvent.click(screen.getByLabelText(name));
    fireEvent.click(button("Make it active on the portal"));
    await reread(2);
    expect(rig.callsOf("sharePortalObject")).toEqual([
      [{ relationshipId: relationship?.id, targetKind: "REFERENCE", targetId: referenceId, fieldPolicy: { showStatus: false, showDates: false } }],
    ]);
    await waitFor(() => expect(line()).toBe(`${relationship?.company_name} sees this job on their portal.`));
    expect(card()?.querySelector(".status-chip.tone-ok")?.textContent).toBe("Visible to the client");
    expect(card()?.querySelector(".card-icon")?.classList.contains("tone-green")).toBe(true);

    const share = portal().shares.find((s) => s.target_id === referenceId);
    fireEvent.click(button("Take it off the portal"));
    await reread(3);
    expect(rig.callsOf("revokePortalShare")).toEqual([[share?.id]]);
    await waitFor(() => expect(line()).toBe(`Make this job visible to ${relationship?.company_name} on their portal.`));
    expect(card()?.querySelector(".status-chip")).toBeNull();
  });

  test.each<[string, { note?: string; gone?: boolean }, string]>([
    ["a share with a note shows it after a dash", { note: "Only the booking" }, "{company} sees this job on their portal — Only the booking."],
    ["a share whose relationship is gone names the client", { gone: true }, "The client sees this job on their portal."],
  ])("%s", async (_case, { note, gone }, text) => {
    const relationship = portal().relationships[0];
    portal().shares.push({ id: crypto.randomUUID(), target_kind: "REFERENCE", target_id: referenceId, label: "Job", relationship_id: gone ? crypto.randomUUID() : (relationship?.id ?? ""), note: note ?? null });
    await mount(otherCompanyId);
    expect(line()).toBe(text.replace("{company}", relationship?.company_name ?? ""));
  });
});

describe("the company", () => {
  test("adds the job's company to the portal, which then offers the share", async () => {
    await mount(otherCompanyId);
    expect(line()).toBe("The customer on this job is not on the portal yet. Adding them creates the relationship; logins are handed out from Business → Client portal.");
    fireEvent.click(button("Add them to the portal"));
    await reread(2);
    expect(rig.callsOf("addPortalRelationship")).toEqual([[{ companyId: otherCompanyId, relationshipType: "CUSTOMER" }]]);
    const name = books().companies.find((c) => c.id === otherCompanyId)?.name;
    await waitFor(() => expect(line()).toBe(`Make this job visible to ${name} on their portal.`));
  });

  test("the workspace's word for a customer, in lower case, in both texts without a company on the portal", async () => {
    const bootstrap = useSessionStore.getState().bootstrap;
    const workspace = bootstrap?.activeWorkspace;
    if (!bootstrap || !workspace) throw new Error("no session");
    useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...workspace, terminology: [{ entityKey: "customer", singular: "Shipper", plural: "Shippers" }] } } });
    await mount(null);
    expect(line()).toBe("Link a shipper company to this job first — the portal shares to a company's people.");
    expect(card()?.querySelector("button")).toBeNull();
    cleanup();
    await mount(otherCompanyId);
    expect(line()).toMatch(/^The shipper on this job is not on the portal yet\./);
  });

  test("a refused action shows the server's message and keeps the case", async () => {
    rig.harness.standin.controls.addFault({ op: "addPortalRelationship", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Only admins" }, times: 1 });
    await mount(otherCompanyId);
    fireEvent.click(button("Add them to the portal"));
    await waitFor(() => expect(card()?.querySelector(".banner.banner-warn")?.textContent).toBe("Only admins"));
    expect(button("Add them to the portal").disabled).toBe(false);
  });
});

describe("hidden", () => {
  test.each<[string, () => void]>([
    ["without a portal", () => void (portal().portal = null)],
    ["when the overview cannot be read", () => rig.harness.standin.controls.addFault({ op: "portalOverview", kind: "drop", times: 1 })],
  ])("%s", async (_case, arrange) => {
    arrange();
    await mount(clientId);
    expect(card()).toBeNull();
  });

  test("an overview that fails to load after an action hides the card", async () => {
    await mount(clientId);
    rig.harness.standin.controls.addFault({ op: "portalOverview", kind: "status", status: 500, envelope: null, times: 1 });
    fireEvent.click(button("Make it active on the portal"));
    await reread(2);
    await waitFor(() => expect(card()).toBeNull());
  });
});
