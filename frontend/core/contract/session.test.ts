import { describe, expect, it } from "vitest";
import { buildActiveWorkspace, buildClientPolicy, buildSessionBootstrap, buildUser, omit } from "./fixtures";
import { ActiveWorkspace, ClientPolicy, CreateMemberRequest, SessionBootstrap, SetAbsenceRequest } from "./session";

describe("SessionBootstrap", () => {
  it("is well formed for a user without a workspace", () => {
    const bootstrap = { user: buildUser(), workspaces: [], activeWorkspace: null, clientPolicy: buildClientPolicy() };
    expect(SessionBootstrap.safeParse(bootstrap).success).toBe(true);
  });

  it("reads an active workspace without capabilities or terminology as empty lists", () => {
    const read = ActiveWorkspace.parse(omit(buildActiveWorkspace(), "capabilities", "terminology"));
    expect(read.capabilities).toEqual([]);
    expect(read.terminology).toEqual([]);
  });

  it("keeps unknown extra fields out of the way", () => {
    const bootstrap = { ...buildSessionBootstrap(), featureFlags: { beta: true } };
    expect(SessionBootstrap.safeParse(bootstrap).success).toBe(true);
  });
});

describe("ClientPolicy", () => {
  it("reads a policy without severity, notes and publishedAt as OPTIONAL, null and null", () => {
    const sent = omit(buildClientPolicy(), "severity", "notes", "publishedAt");
    expect(ClientPolicy.parse(sent)).toMatchObject({ severity: "OPTIONAL", notes: null, publishedAt: null });
  });

  it("refuses a published moment with an offset", () => {
    expect(ClientPolicy.safeParse(buildClientPolicy({ publishedAt: "2025-03-14T09:30:00+01:00" })).success).toBe(false);
  });
});

describe("member requests", () => {
  const member = { localName: "ben", displayName: "Ben", temporaryPassword: "temporary1" };

  it.each([
    ["ADMIN", true],
    ["MEMBER", true],
    ["OWNER", false],
  ])("creates a member with role %s: %s", (role, ok) => {
    expect(CreateMemberRequest.safeParse({ ...member, role }).success).toBe(ok);
  });

  it("demands real dates for an absence, or null", () => {
    const absence = { from: "2025-02-28", to: null, delegateMembershipId: null };
    expect(SetAbsenceRequest.safeParse(absence).success).toBe(true);
    expect(SetAbsenceRequest.safeParse({ ...absence, to: "2025-02-30" }).success).toBe(false);
  });
});
