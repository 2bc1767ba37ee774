import type * as C from "../../contract/index.js";
import { EVERYTHING, op } from "../operation.js";

type Id = string;

export const sessionOperations = {
  session: op<() => Promise<C.SessionBootstrap>>({ method: "GET", path: "/v1/session" }),
  members: op<() => Promise<C.Member[]>>({ method: "GET", path: "/v1/members", cache: "members" }),
  // The team screens show absences from the member list.
  setAbsence: op<(body: C.SetAbsenceRequest) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/members/me/absence",
    bodyRecord: true,
    invalidates: ["members"],
  }),
  changeRole: op<(membershipId: Id, role: C.Role) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/members/{membershipId}",
    body: ["role"],
    invalidates: ["members"],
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
    invalidates: ["members"],
  }),
  usernameAvailable: op<(localName: string) => Promise<{ available: boolean; reason: string }>>({
    method: "GET",
    path: "/v1/members/username-available",
    query: { param: "localName" },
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
  departments: op<() => Promise<C.Department[]>>({ method: "GET", path: "/v1/departments", cache: "departments" }),
  createDepartment: op<(name: string, description?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/departments",
    body: ["name", "description"],
    invalidates: ["departments"],
  }),
  updateDepartment: op<
    (departmentId: Id, changes: { name?: string; description?: string | null; archived?: boolean }) => Promise<unknown>
  >({ method: "PATCH", path: "/v1/departments/{departmentId}", bodyRecord: true, invalidates: ["departments"] }),
  setDepartmentMembers: op<(departmentId: Id, membershipIds: Id[]) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/departments/{departmentId}/members",
    body: ["membershipIds"],
    invalidates: ["departments"],
  }),
  modules: op<() => Promise<C.Module[]>>({ method: "GET", path: "/v1/modules", cache: "modules" }),
  modulesHeld: op<() => Promise<unknown>>({ method: "GET", path: "/v1/modules/held" }),
  setModuleEnabled: op<(moduleKey: string, enabled: boolean) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/modules/{moduleKey}",
    body: ["enabled"],
    invalidates: ["modules"],
  }),
  moduleAssignments: op<() => Promise<unknown>>({
    method: "GET",
    path: "/v1/modules/assignments",
    cache: "modules:assignments",
  }),
  assignModule: op<(membershipId: Id, moduleKey: string, grant: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/modules/assignments",
    body: ["membershipId", "moduleKey", "grant"],
    invalidates: ["modules"],
  }),
  settingsOverview: op<() => Promise<C.SettingsOverview>>({
    method: "GET",
    path: "/v1/settings/overview",
    cache: "settings:overview:v2",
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
  teamOverview: op<() => Promise<C.TeamOverview>>({ method: "GET", path: "/v1/team/overview", cache: "team:overview" }),
  teamWorkload: op<() => Promise<unknown>>({ method: "GET", path: "/v1/team/workload" }),
};
