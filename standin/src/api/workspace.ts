import { ChangePasswordRequest } from "@zarim/frontend/contract";

import { workspaceCapabilities } from "../state/capabilities.js";
import { mailBytesByMailbox } from "../state/lookups.js";
import { hashPassword } from "../state/passwords.js";
import type { Membership } from "../state/records.js";
import type { StandinState } from "../state/store.js";
import { compareVersions } from "../updates/versions.js";
import { bodyOf, invalid, type ApiRoutes } from "./define.js";

// Configuration, the session bootstrap, members and the workspace's settings overview.

/** The member's AI allowance for the calendar month. */
export function aiAllowance(state: StandinState, membership: Membership) {
  const percentUsed = membership.creditLimit ? Math.round((membership.creditsUsed / membership.creditLimit) * 100) : 0;
  const now = new Date(state.now());
  return {
    creditLimit: membership.creditLimit,
    creditsUsed: membership.creditsUsed,
    percentUsed,
    periodEnd: new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() + 1, 1)).toISOString().slice(0, 10),
    warning: percentUsed >= 100 ? 100 : percentUsed >= 95 ? 95 : percentUsed >= 80 ? 80 : null,
  };
}

function activeWorkspace(state: StandinState, membership: Membership) {
  const organization = state.organization(membership.organizationId);
  if (!organization) return null;
  return {
    organizationId: organization.id,
    name: organization.name,
    usernamePrefix: organization.usernamePrefix,
    role: membership.role,
    membershipId: membership.id,
    modules: [...organization.modules],
    capabilities: workspaceCapabilities(state.books(organization.id), membership),
    businessType: organization.businessType,
    terminology: state.books(organization.id).terminology.map((entry) => ({ ...entry })),
    brandLogoUrl: organization.brandLogoUrl,
    aiAllowance: aiAllowance(state, membership),
    isPlatformAdmin: false,
  };
}

export function workspaceRoutes(api: ApiRoutes): void {
  const { state, auth, origin } = api.deps;

  api.open("GET", "/v1/config", "config", () => ({
    supabaseUrl: origin,
    supabaseAnonKey: auth.anonKey,
    minSupportedVersion: state.policy.minSupportedVersion,
    latestVersion: state.policy.latestVersion,
  }));

  api.signedIn("GET", "/v1/session", "session", ({ user, request }) => {
    const memberships = state.membershipsOf(user.id);
    const wanted = request.headers["x-pelu-organization"];
    // The organisation asked for, else the only one; a user of several chooses.
    const active = memberships.find((m) => m.organizationId === wanted) ?? (memberships.length === 1 ? memberships[0] : undefined);
    const channel = String(request.headers["x-pelu-channel"]);
    return {
      user: { id: user.id, username: user.username, displayName: user.displayName, locale: user.locale, timeZone: user.timeZone, hasMfa: user.hasMfa, mustChangePassword: user.mustChangePassword },
      workspaces: memberships.flatMap((m) => {
        const organization = state.organization(m.organizationId);
        return organization ? [{ organizationId: organization.id, name: organization.name, slug: organization.slug, role: m.role, status: organization.status, businessType: organization.businessType }] : [];
      }),
      activeWorkspace: active ? activeWorkspace(state, active) : null,
      clientPolicy: {
        minSupportedVersion: state.policy.minSupportedVersion,
        latestVersion: state.policy.latestVersion,
        updateRequired: compareVersions(String(request.headers["x-pelu-client-version"]), state.policy.minSupportedVersion) < 0,
        severity: state.policy.severity,
        notes: state.policy.notes,
        publishedAt: state.policy.publishedAt,
        channel,
      },
    };
  });

  api.signedIn("POST", "/v1/auth/password", "changePassword", ({ body, user }) => {
    const typed = (body as { newPassword?: unknown } | null)?.newPassword;
    if (typeof typed === "string" && typed.length < 10) throw invalid("Choose a password of at least 10 characters");
    const { newPassword } = bodyOf(ChangePasswordRequest, body);
    user.passwordHash = hashPassword(newPassword);
    user.mustChangePassword = false;
    return { ok: true };
  });

  api.scoped("GET", "/v1/members", "members", ({ organization }) =>
    state.world.memberships
      .filter((m) => m.organizationId === organization.id && m.status !== "REMOVED")
      .map((m) => {
        const user = state.user(m.userId);
        return {
          membershipId: m.id,
          userId: m.userId,
          username: user?.username ?? "",
          displayName: user?.displayName ?? "",
          mustChangePassword: user?.mustChangePassword ?? false,
          role: m.role,
          status: m.status,
          title: m.title,
          modules: [...m.modules],
          mailboxCount: state.readableMailboxes(m).length,
          absenceFrom: m.absenceFrom,
          absenceTo: m.absenceTo,
        };
      }),
  );

  api.scoped("GET", "/v1/settings/overview", "settingsOverview", ({ organization, membership, user }) => {
    const mailboxIds = new Set(state.world.mailboxes.filter((mb) => mb.organizationId === organization.id).map((mb) => mb.id));
    const mailBytes = mailBytesByMailbox(state.world.messages, state.world.attachments);
    const kept = [...mailboxIds].map((id) => mailBytes.get(id) ?? { bodies: 0, attachments: 0 });
    const bodies = kept.reduce((sum, bytes) => sum + bytes.bodies, 0);
    const attachments = kept.reduce((sum, bytes) => sum + bytes.attachments, 0);
    const files = state.world.files.filter((f) => f.organizationId === organization.id).reduce((sum, f) => sum + f.sizeBytes, 0);
    return {
      me: { membershipId: membership.id, username: user.username, displayName: user.displayName, role: membership.role, title: membership.title, locale: user.locale, timeZone: user.timeZone },
      storage: { mail: bodies + attachments, bodies, files, limitBytes: 50_000_000_000 },
      counts: {
        members: state.world.memberships.filter((m) => m.organizationId === organization.id && m.status === "ACTIVE").length,
        mailboxes: mailboxIds.size,
        openReferences: state.world.references.filter((r) => r.organizationId === organization.id && r.state === "ACTIVE").length,
        openTodos: state.world.todos.filter((t) => t.organizationId === organization.id && t.status !== "DONE" && t.status !== "CANCELLED").length,
      },
    };
  });

  api.scoped("GET", "/v1/contacts/summary", "contactSummary", ({ organization }) => {
    const contacts = state.world.contacts.filter((c) => c.organizationId === organization.id);
    return {
      company: contacts.filter((c) => c.visibility === "COMPANY" && c.approval === "APPROVED").length,
      private: contacts.filter((c) => c.visibility === "PRIVATE" && c.approval === "APPROVED").length,
      pending: contacts.filter((c) => c.approval === "PENDING").length,
      merged: contacts.filter((c) => c.approval === "MERGED").length,
    };
  });
}
