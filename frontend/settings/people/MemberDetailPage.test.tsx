import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { readAccessData } from "../../shell/useAccessData.js";
import { MemberDetailPage } from "./MemberDetailPage.js";

// What an Admin who is not the Owner is offered on other people's records, and his own
// availability, against the stand-in's demo workspace (Tomas is its Admin, Priya a Member).

const rig = screenRig({ login: "lhf-tomas" });
afterEach(cleanup);
const settled = () => answered(rig, "the stand-in's answers");

test.each([
  { who: "another Admin", username: "lhf-tomas", role: "ADMIN", remove: false },
  { who: "a Member", username: "lhf-priya", role: "MEMBER", remove: true },
  { who: "the Owner", username: "lhf-mira", role: "OWNER", remove: false },
] as const)("an Admin viewing $who: locked role choice, remove $remove", async ({ username, role, remove }) => {
  const data = await readAccessData(apiClient, false);
  const found = data.members.find((m) => m.username === username);
  if (!found) throw new Error(`no ${username}`);
  // Tomas is the only Admin in the seed; "another Admin" is Tomas seen as if someone else.
  const member = { ...found, role, membershipId: username === "lhf-tomas" ? crypto.randomUUID() : found.membershipId };
  render(<MemberDetailPage member={member} mailboxes={data.mailboxes} permissions={data.permissions} allowance={null} isOwner={false} onBack={() => {}} />);
  await answered(rig, "the module catalogue");
  expect(screen.getByText("Only the Owner appoints an Admin.")).toBeTruthy();
  for (const card of screen.queryAllByRole("button", { name: /^(Member|Admin)/ })) expect((card as HTMLButtonElement).disabled).toBe(true);
  expect(screen.queryByRole("button", { name: "Remove from workspace" }) !== null).toBe(remove);
  expect(screen.getByText("No allowance issued to this person for the current period.")).toBeTruthy();
});

describe("one's own absence, typed key by key", () => {
  async function ownRecord() {
    const data = await readAccessData(apiClient, false);
    const own = data.members.find((m) => m.username === "lhf-tomas");
    if (!own) throw new Error("no lhf-tomas");
    render(<MemberDetailPage member={own} mailboxes={data.mailboxes} permissions={data.permissions} allowance={null} isOwner={false} onBack={() => {}} />);
    await answered(rig, "the module catalogue");
    return rig.harness.standin.state.world.memberships.find((m) => m.id === own.membershipId);
  }
  const date = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
  const written = () => rig.callsOf("setAbsence").map(([body]) => body);

  test("a date is written once, when it is complete and the field is left; the field keeps the focus meanwhile", async () => {
    const user = userEvent.setup();
    const stored = await ownRecord();
    await user.click(date("From"));
    await user.keyboard("2025-12-20");
    expect([written(), document.activeElement, date("From").disabled]).toEqual([[], date("From"), false]);
    await user.tab();
    await settled();
    // Only a start: the absence is open-ended.
    expect(written()).toEqual([{ from: "2025-12-20", to: null, delegateMembershipId: null }]);
    expect([stored?.absenceFrom, stored?.absenceTo]).toEqual(["2025-12-20", null]);

    await user.click(date("To"));
    await user.keyboard("2025-12-24{Enter}");
    await user.tab();
    await settled();
    expect(written()).toEqual([
      { from: "2025-12-20", to: null, delegateMembershipId: null },
      { from: "2025-12-20", to: "2025-12-24", delegateMembershipId: null },
    ]);
    expect([date("From").value, date("To").value]).toEqual(["2025-12-20", "2025-12-24"]);
  });

  test("a refusal shows beside the fields, which keep what was entered", async () => {
    const user = userEvent.setup();
    await ownRecord();
    await user.click(date("From"));
    await user.keyboard("2025-12-24");
    await user.click(date("To"));
    await user.keyboard("2025-12-20");
    await user.tab();
    await settled();
    const refusal = screen.getByRole("alert");
    expect(refusal.textContent).toBe("An absence needs a start no later than its end");
    expect(refusal.closest(".set-panel")?.textContent).toContain("Availability");
    expect([date("From").value, date("To").value]).toEqual(["2025-12-24", "2025-12-20"]);
  });
});
