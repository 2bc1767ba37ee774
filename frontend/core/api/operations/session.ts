import { z } from "zod";
import * as C from "../../contract/index.js";
import { EVERYTHING, op } from "../operation.js";

type Id = string;

export const sessionOperations = {
  session: op<() => Promise<C.SessionBootstrap>>({ method: "GET", path: "/v1/session", answer: C.SessionBootstrap }),
  members: op<() => Promise<C.Member[]>>({ method: "GET", path: "/v1/members", cache: "members", answer: z.array(C.Member) }),
  // The team screens show absences from the member list.
  setAbsence: op<(body: C.SetAbsenceRequest) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/members/me/absence",
    bodyRecord: true,
    invalidates: ["members"],
  }),
  // The workspace's allowance lists every seat with its role.
  changeRole: op<(membershipId: Id, role: C.Role) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/members/{membershipId}",
    body: ["role"],
    invalidates: ["members", "ai:allowance:org"],
  }),
  removeMember: op<(membershipId: Id) => Promise<{ unassignedTodos: number }>>({
    method: "DELETE",
    path: "/v1/members/{membershipId}",
    invalidates: [EVERYTHING],
  }),
  createMember: op<(body: C.CreateMemberRequest) => Promise<{ username: string }>>({
    method: "POST",
    path: "/v1/members",
    bodyRecord: true,
    invalidates: ["members", "ai:allowance:org"],
  }),
  usernameAvailable: op<(localName: string) => Promise<{ available: boolean; reason: string }>>({
    method: "GET",
    path: "/v1/members/username-available",
    query: { param: "localName" },
    answer: C.UsernameAvailability,
  }),
  setWorkspacePrefix: op<(prefix: string) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/workspace/prefix",
    body: ["prefix"],
  }),
  resetMemberPassword: op<(membershipId: Id, temporaryPassword: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/members/{membershipId}/password",
    body: ["temporaryPassword"],
    invalidates: ["members"],
  }),
  changePassword: op<(newPassword: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/auth/password",
    body: ["newPassword"],
  }),
  departments: op<() => Promise<C.Department[]>>({ method: "GET", path: "/v1/departments", cache: "departments", answer: z.array(C.Department) }),
  createDepartment: op<(name: string, description?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/departments",
    body: ["name", "description"],
    invalidates: ["departments"],
  }),
  updateDepartment: op<
    (departmentId: Id, changes: C.UpdateDepartmentRequest) => Promise<unknown>
  >({ method: "PATCH", path: "/v1/departments/{departmentId}", bodyRecord: true, invalidates: ["departments"] }),
  setDepartmentMembers: op<(departmentId: Id, membershipIds: Id[]) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/departments/{departmentId}/members",
    body: ["membershipIds"],
    invalidates: ["departments"],
  }),
  modules: op<() => Promise<C.Module[]>>({ method: "GET", path: "/v1/modules", cache: "modules", answer: z.array(C.Module) }),
  modulesHeld: op<() => Promise<unknown>>({ method: "GET", path: "/v1/modules/held", answer: C.UnreadAnswer }),
  setModuleEnabled: op<(moduleKey: string, enabled: boolean) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/modules/{moduleKey}",
    body: ["enabled"],
    // What the Business workspace shows follows its modules: its navigation, module list, access grid.
    invalidates: ["modules", "business/"],
  }),
  moduleAssignments: op<() => Promise<unknown>>({
    method: "GET",
    path: "/v1/modules/assignments",
    cache: "modules:assignments",
    answer: C.UnreadAnswer,
  }),
  // Each member in the member list carries the modules they hold.
  assignModule: op<(membershipId: Id, moduleKey: string, grant: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/modules/assignments",
    body: ["membershipId", "moduleKey", "grant"],
    invalidates: ["modules", "members"],
  }),
  settingsOverview: op<() => Promise<C.SettingsOverview>>({
    method: "GET",
    path: "/v1/settings/overview",
    cache: "settings:overview:v2",
    answer: C.SettingsOverview,
  }),
  saveSettingsPreferences: op<(change: { locale: string } | { timeZone: string }) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/settings/preferences",
    bodyRecord: true,
    invalidates: ["settings"],
  }),
  renameWorkspace: op<(name: string) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/settings/workspace",
    body: ["name"],
    invalidates: ["settings"],
  }),
  setBrandLogo: op<(contentBase64: string, mimeType: "image/png" | "image/jpeg") => Promise<unknown>>({
    method: "PUT",
    path: "/v1/branding/logo",
    body: ["contentBase64", "mimeType"],
  }),
  removeBrandLogo: op<() => Promise<unknown>>({ method: "DELETE", path: "/v1/branding/logo" }),
  teamOverview: op<() => Promise<C.TeamOverview>>({ method: "GET", path: "/v1/team/overview", cache: "team:overview", answer: C.TeamOverview }),
  teamWorkload: op<() => Promise<unknown>>({ method: "GET", path: "/v1/team/workload", answer: C.UnreadAnswer }),
};
