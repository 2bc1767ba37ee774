import { randomUUID } from "node:crypto";

import { CreateDepartmentRequest, CreateMemberRequest, imageTypeOf, NOT_A_LOGO_IMAGE, RenameWorkspaceRequest, ResetMemberPasswordRequest, Role, SetAbsenceRequest, SetWorkspacePrefixRequest, UpdateDepartmentRequest } from "@zarim/frontend/contract";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import { isOpenPayment, type DepartmentRecord, type HandoverRecord } from "../state/books.js";
import { isAlwaysOn, isModuleKey, moduleCatalogue } from "../state/moduleCatalogue.js";
import { hashPassword } from "../state/passwords.js";
import type { StandinState } from "../state/store.js";
import { booksOf, byId, memberOf, members, requireAdmin, requireCapability, requireOwner } from "./access.js";
import { bodyOf, invalid, invalidField, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";

// Members and their logins, departments, modules, the workspace's own settings, its logo and
// the team overview.

const localNamePattern = /^[a-z0-9][a-z0-9._-]{1,31}$/;
const logoBytes = 1_000_000;

const MembershipIds = z.object({ membershipIds: z.array(z.guid()).max(500) });
const Preferences = z.union([z.object({ locale: z.string().min(2).max(35) }), z.object({ timeZone: z.string().min(1).max(64) })]);
const Logo = z.object({ contentBase64: z.base64(), mimeType: z.enum(["image/png", "image/jpeg"]) });

export function departmentView(state: StandinState, call: ScopedCall, department: DepartmentRecord) {
  const active = members(state, call).filter((m) => department.memberIds.includes(m.id));
  return {
    id: department.id, name: department.name, description: department.description, archived: department.archived, memberCount: active.length,
    members: active.map((m) => ({ membershipId: m.id, displayName: memberName(state, m.id), username: state.user(m.userId)?.username ?? null })),
    openPayments: booksOf(state, call).payments.filter((p) => p.assignedDepartmentId === department.id && isOpenPayment(p.status)).length,
  };
}

export function teamRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const usernameOf = (call: ScopedCall, localName: string) => `${call.organization.usernamePrefix}-${localName}`;
  const taken = (username: string) => state.world.users.some((u) => u.username === username);
  const departmentOf = (call: ScopedCall) => byId(booksOf(state, call).departments, call.request.params.departmentId, "That department");
  // The owner's role and login are changed only by a transfer, never here.
  const otherMember = (call: ScopedCall) => {
    const membership = memberOf(state, call, call.request.params.membershipId);
    if (membership.role === "OWNER") throw new Refusal(409, "OWNER_PROTECTED", "The workspace owner cannot be changed here");
    return membership;
  };

  api.scoped("PUT", "/v1/members/me/absence", "setAbsence", (call) => {
    const { from, to, delegateMembershipId } = bodyOf(SetAbsenceRequest, call.body);
    // Either end may be left open; a start after the end is no absence.
    if (from && to && from > to) throw invalid("An absence needs a start no later than its end");
    if (delegateMembershipId) memberOf(state, call, delegateMembershipId);
    const books = booksOf(state, call);
    call.membership.absenceFrom = from;
    call.membership.absenceTo = to;
    books.absences = books.absences.filter((a) => !(a.membershipId === call.membership.id && a.kind === "HOLIDAY"));
    if (from && to) books.absences.push({ id: randomUUID(), membershipId: call.membership.id, kind: "HOLIDAY", from, to, note: null, delegateMembershipId });
  });

  // Only the owner appoints admins: changes roles, makes an admin login, removes an admin.
  api.scoped("PATCH", "/v1/members/{membershipId}", "changeRole", (call) => {
    requireOwner(call);
    const membership = otherMember(call);
    membership.role = bodyOf(z.object({ role: Role.extract(["ADMIN", "MEMBER"]) }), call.body).role;
  });

  api.scoped("DELETE", "/v1/members/{membershipId}", "removeMember", (call) => {
    requireCapability(call, "members.manage");
    const membership = otherMember(call);
    if (membership.role === "ADMIN") requireOwner(call);
    if (membership.id === call.membership.id) throw new Refusal(409, "CANNOT_REMOVE_SELF", "You cannot remove yourself");
    membership.status = "REMOVED";
    let unassignedTodos = 0;
    for (const todo of state.world.todos) {
      if (todo.assigneeMembershipId !== membership.id || todo.status === "DONE" || todo.status === "CANCELLED") continue;
      todo.assigneeMembershipId = null;
      unassignedTodos++;
    }
    for (const mailbox of state.world.mailboxes) mailbox.access = Object.fromEntries(Object.entries(mailbox.access).filter(([id]) => id !== membership.id));
    return { unassignedTodos };
  });

  api.scoped("POST", "/v1/members", "createMember", (call) => {
    requireCapability(call, "members.create");
    const request = bodyOf(CreateMemberRequest, call.body);
    if (request.role === "ADMIN") requireOwner(call);
    if (!localNamePattern.test(request.localName)) throw invalid("The sign-in name may hold lower-case letters, digits, dots, hyphens and underscores");
    const username = usernameOf(call, request.localName);
    if (taken(username)) throw new Refusal(409, "USERNAME_TAKEN", "That sign-in name is taken");
    const userId = randomUUID();
    const domain = state.world.users[0]?.email.split("@")[1] ?? "users.zarim.invalid";
    state.world.users.push({
      id: userId, username, email: `${username}@${domain}`, displayName: request.displayName, passwordHash: hashPassword(request.temporaryPassword),
      locale: call.organization.locale, timeZone: call.organization.timeZone, hasMfa: false, mustChangePassword: true, createdAt: state.nowIso(),
    });
    state.world.memberships.push({
      id: randomUUID(), organizationId: call.organization.id, userId, role: request.role, status: "ACTIVE", title: request.title ?? null, modules: [],
      capabilities: [], absenceFrom: null, absenceTo: null, creditLimit: 1500, creditsUsed: 0, unreadNotifications: 0,
    });
    return { username };
  });

  api.scoped("GET", "/v1/members/username-available{?localName}", "usernameAvailable", (call) => {
    const localName = call.query.get("localName") ?? "";
    if (!localNamePattern.test(localName)) return { available: false, reason: "Use 2 to 32 lower-case letters, digits, dots, hyphens or underscores" };
    return taken(usernameOf(call, localName)) ? { available: false, reason: "That sign-in name is taken" } : { available: true, reason: "" };
  });

  api.scoped("PUT", "/v1/workspace/prefix", "setWorkspacePrefix", (call) => {
    requireCapability(call, "members.create");
    const { prefix } = bodyOf(SetWorkspacePrefixRequest, call.body);
    if (!/^[a-z][a-z0-9]{1,7}$/.test(prefix)) throw invalid("The prefix may hold lower-case letters and digits, beginning with a letter");
    if (state.world.organizations.some((o) => o.id !== call.organization.id && o.usernamePrefix === prefix)) throw new Refusal(409, "PREFIX_TAKEN", "That prefix is taken");
    call.organization.usernamePrefix = prefix;
  });

  api.scoped("POST", "/v1/members/{membershipId}/password", "resetMemberPassword", (call) => {
    requireCapability(call, "members.manage");
    const membership = otherMember(call);
    const user = state.user(membership.userId);
    if (!user) throw invalid("That member has no login");
    user.passwordHash = hashPassword(bodyOf(ResetMemberPasswordRequest, call.body).temporaryPassword);
    user.mustChangePassword = true;
  });

  api.scoped("GET", "/v1/departments", "departments", (call) => booksOf(state, call).departments.map((d) => departmentView(state, call, d)));

  // Departments are told apart by their names in every list and picker.
  const refuseNameInUse = (call: ScopedCall, name: string, own: string | null) => {
    const taken = booksOf(state, call).departments.some((d) => d.id !== own && !d.archived && d.name.trim().toLowerCase() === name.trim().toLowerCase());
    if (taken) throw invalidField("name", "Name", "a department of that name exists already");
  };

  api.scoped("POST", "/v1/departments", "createDepartment", (call) => {
    requireAdmin(call);
    const { name, description } = bodyOf(CreateDepartmentRequest, call.body);
    refuseNameInUse(call, name, null);
    booksOf(state, call).departments.push({ id: randomUUID(), name, description: description ?? "", archived: false, memberIds: [] });
  });

  api.scoped("PATCH", "/v1/departments/{departmentId}", "updateDepartment", (call) => {
    requireAdmin(call);
    const department = departmentOf(call);
    const changes = bodyOf(UpdateDepartmentRequest, call.body);
    if (changes.name !== undefined) refuseNameInUse(call, changes.name, department.id);
    if (changes.name !== undefined) department.name = changes.name;
    if (changes.description !== undefined) department.description = changes.description ?? "";
    if (changes.archived !== undefined) department.archived = changes.archived;
  });

  api.scoped("PUT", "/v1/departments/{departmentId}/members", "setDepartmentMembers", (call) => {
    requireAdmin(call);
    const department = departmentOf(call);
    const { membershipIds } = bodyOf(MembershipIds, call.body);
    department.memberIds = [...new Set(membershipIds.map((id) => memberOf(state, call, id).id))];
  });

  api.scoped("GET", "/v1/modules", "modules", (call) => moduleCatalogue(call.organization.modules));

  api.scoped("GET", "/v1/modules/held", "modulesHeld", (call) => {
    const enabled = moduleCatalogue(call.organization.modules).filter((m) => m.enabled).map((m) => m.key);
    const held = call.membership.role === "MEMBER" && call.membership.modules.length > 0 ? enabled.filter((key) => call.membership.modules.includes(key)) : enabled;
    return { modules: held };
  });

  api.scoped("PUT", "/v1/modules/{moduleKey}", "setModuleEnabled", (call) => {
    requireAdmin(call);
    const key = call.request.params.moduleKey ?? "";
    if (!isModuleKey(key)) throw invalid("There is no such module");
    const { enabled } = bodyOf(z.object({ enabled: z.boolean() }), call.body);
    if (!enabled && isAlwaysOn(key)) throw new Refusal(409, "MODULE_ALWAYS_ON", "That module cannot be switched off");
    const modules = call.organization.modules.filter((m) => m !== key);
    call.organization.modules = enabled ? [...modules, key] : modules;
  });

  api.scoped("GET", "/v1/modules/assignments", "moduleAssignments", (call) => ({
    assignments: members(state, call).flatMap((m) => m.modules.map((moduleKey) => ({ membershipId: m.id, moduleKey }))),
  }));

  api.scoped("POST", "/v1/modules/assignments", "assignModule", (call) => {
    requireAdmin(call);
    const { membershipId, moduleKey, grant } = bodyOf(z.object({ membershipId: z.guid(), moduleKey: z.string(), grant: z.boolean() }), call.body);
    if (!isModuleKey(moduleKey)) throw invalid("There is no such module");
    const membership = memberOf(state, call, membershipId);
    const rest = membership.modules.filter((m) => m !== moduleKey);
    membership.modules = grant ? [...rest, moduleKey] : rest;
  });

  api.scoped("PUT", "/v1/settings/preferences", "saveSettingsPreferences", (call) => {
    const change = bodyOf(Preferences, call.body);
    if ("locale" in change) call.user.locale = change.locale;
    else if (Intl.supportedValuesOf("timeZone").includes(change.timeZone) || change.timeZone === "UTC") call.user.timeZone = change.timeZone;
    else throw invalid("That time zone is not known");
  });

  api.scoped("PUT", "/v1/settings/workspace", "renameWorkspace", (call) => {
    requireOwner(call);
    call.organization.name = bodyOf(RenameWorkspaceRequest, call.body).name;
  });

  // The logo's bytes travel as base64, a third larger than the file.
  api.scoped("PUT", "/v1/branding/logo", "setBrandLogo", (call) => {
    requireCapability(call, "mailbox.grant");
    const { contentBase64, mimeType } = bodyOf(Logo, call.body);
    if (Buffer.byteLength(contentBase64, "base64") > logoBytes) throw invalid("Keep the logo under 1 MB");
    // Stored as the type its bytes are: a text file named or declared an image shows to everyone as a broken picture.
    if (imageTypeOf(Buffer.from(contentBase64.slice(0, 16), "base64")) !== mimeType) throw invalidField("contentBase64", "Logo", NOT_A_LOGO_IMAGE);
    call.organization.brandLogoUrl = `data:${mimeType};base64,${contentBase64}`;
  }, { bodyLimit: 2 * logoBytes });

  api.scoped("DELETE", "/v1/branding/logo", "removeBrandLogo", (call) => {
    requireCapability(call, "mailbox.grant");
    call.organization.brandLogoUrl = null;
  });

  api.scoped("GET", "/v1/team/overview", "teamOverview", (call) => teamOverview(state, call));

  api.scoped("GET", "/v1/team/workload", "teamWorkload", (call) => {
    requireCapability(call, "team.view_others");
    return members(state, call).map((m) => {
      const todos = state.world.todos.filter((t) => t.assigneeMembershipId === m.id && t.status !== "DONE" && t.status !== "CANCELLED");
      return { membershipId: m.id, name: memberName(state, m.id) ?? "", open: todos.length, overdue: todos.filter((t) => t.dueAt !== null && Date.parse(t.dueAt) < state.now()).length, waiting: todos.filter((t) => t.status === "WAITING").length };
    });
  });
}

function teamOverview(state: StandinState, call: ScopedCall) {
  const books = booksOf(state, call);
  const today = state.nowIso().slice(0, 10);
  const people = members(state, call);
  const away = books.absences.filter((a) => a.to >= today && people.some((m) => m.id === a.membershipId));
  const awayNow = (membershipId: string) => away.find((a) => a.membershipId === membershipId && a.from <= today);
  const named = (membershipId: string) => ({ name: memberName(state, membershipId) ?? "" });
  const mine = (id: string) => id === call.membership.id;
  return {
    counts: {
      away: people.filter((m) => awayNow(m.id)).length,
      requestsForYou: books.requests.filter((r) => mine(r.recipientMembershipId) && (r.state === "PENDING" || r.state === "IN_PROGRESS")).length,
      requestsYouSent: books.requests.filter((r) => mine(r.senderMembershipId) && (r.state === "PENDING" || r.state === "IN_PROGRESS")).length,
    },
    people: people.map((m) => {
      const absence = awayNow(m.id);
      return {
        membershipId: m.id, name: named(m.id).name, role: m.role, title: m.title, away: absence !== undefined, absenceTo: absence?.to ?? null,
        delegateName: absence?.delegateMembershipId ? named(absence.delegateMembershipId).name : null,
        coveringFor: away.filter((a) => a.delegateMembershipId === m.id).map((a) => named(a.membershipId).name),
      };
    }),
    conversations: books.chats
      .filter((c) => c.memberIds.includes(call.membership.id))
      .map((c) => ({ id: c.id, subject: c.subject, participants: c.memberIds.map(named), preview: c.messages.at(-1)?.body ?? null, lastMessageAt: c.messages.at(-1)?.createdAt ?? state.nowIso() })),
    requests: {
      forYou: books.requests.filter((r) => mine(r.recipientMembershipId) && r.state === "PENDING").map((r) => ({ id: r.id, title: r.title, sender: r.sender, dueAt: r.dueAt })),
      fromYou: books.requests.filter((r) => mine(r.senderMembershipId)).map((r) => ({ id: r.id, title: r.title, recipient: r.recipient, state: r.state })),
    },
    handovers: books.handovers.filter((h) => mine(h.absentMembershipId) || mine(h.delegateMembershipId)).map((h) => handoverView(state, call, h)),
    away: away.map((a) => ({ membershipId: a.membershipId, name: named(a.membershipId).name, from: a.from, to: a.to, current: a.from <= today })),
    activity: state.world.todos
      .filter((t) => t.organizationId === call.organization.id && t.completedAt !== null)
      .map((t) => ({ who: memberName(state, t.assigneeMembershipId), action: "todo.completed", reference: state.world.references.find((r) => r.id === t.referenceId)?.title ?? null, at: t.completedAt ?? t.createdAt })),
  };
}

export function handoverView(state: StandinState, call: ScopedCall, handover: HandoverRecord) {
  const requests = booksOf(state, call).requests.filter((r) => handover.requestIds.includes(r.id));
  const accepted = requests.filter((r) => r.state !== "PENDING" && r.state !== "DECLINED").length;
  return {
    id: handover.id, mine: handover.absentMembershipId === call.membership.id, delegate: { name: memberName(state, handover.delegateMembershipId) ?? "" },
    absent: { name: memberName(state, handover.absentMembershipId) ?? "" }, absentFrom: handover.absentFrom, absentTo: handover.absentTo,
    acceptedCount: accepted, itemCount: requests.length, state: accepted === requests.length ? "COMPLETE" : "OPEN",
  };
}
