import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { readAccessData } from "../../shell/useAccessData.js";
import { MemberDetailPage } from "./MemberDetailPage.js";

// What an Admin who is not the Owner is offered on other people's records, against the
// stand-in's demo workspace (Tomas is its Admin, Priya a Member).

const rig = screenRig({ login: "lhf-tomas" });
afterEach(cleanup);

test.each([
  { who: "another Admin", username: "lhf-tomas", role: "ADMIN", remove: false },
  { who: "a Member", username: "lhf-priya", role: "MEMBER", remove: true },
  { who: "the Owner", username: "lhf-mira", role: "OWNER", remove: false },
] as const)("an Admin viewing $who: locked role choice, remove $remove", async ({ username, role, remove }) => {
  const data = await readAccessData(apiClient);
  const found = data.members.find((m) => m.username === username);
  if (!found) throw new Error(`no ${username}`);
  // Tomas is the only Admin in the seed; "another Admin" is Tomas seen as if someone else.
  const member = { ...found, role, membershipId: username === "lhf-tomas" ? crypto.randomUUID() : found.membershipId };
  render(<MemberDetailPage member={member} mailboxes={data.mailboxes} permissions={data.permissions} allowance={null} isOwner={false} onBack={() => {}} onChanged={async () => {}} />);
  await act(() => until(() => rig.unanswered() === 0, "the module catalogue"));
  expect(screen.getByText("Only the Owner appoints an Admin.")).toBeTruthy();
  for (const card of screen.queryAllByRole("button", { name: /^(Member|Admin)/ })) expect((card as HTMLButtonElement).disabled).toBe(true);
  expect(screen.queryByRole("button", { name: "Remove from workspace" }) !== null).toBe(remove);
  expect(screen.getByText("No allowance issued to this person for the current period.")).toBeTruthy();
});
