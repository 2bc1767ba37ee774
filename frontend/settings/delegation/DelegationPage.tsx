// The grid and its section are drawn by the Business family's rules, which mount this page too.
import "../../styles/sheets/business.js";
import type { ApiClient } from "../../core/api/index.js";
import { OwnerReservedCapabilities, type Member } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { ErrorState, SkeletonList, StateCard } from "../../shell/StateCards.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";

/** The Owner's capabilities that may be handed to a named Admin, in the grid's column order. */
export const DelegableCapabilities = [
  { capability: "ai.view_cost", label: "See AI spend", detail: "What the AI actually costs, in money." },
  { capability: "ai.change_caps", label: "Change AI limits", detail: "Allowances, caps and AI policy settings." },
  { capability: "team.view_others", label: "See team productivity", detail: "Workload and activity of other people." },
  { capability: "mailbox.connect", label: "Connect mailboxes", detail: "Add a company mail account to Zarim." },
  { capability: "members.create", label: "Create logins", detail: "Add new people to the workspace." },
] as const;

export const GRANT_REASON = "Owner grant from Owner controls";

type Admin = Pick<Member, "membershipId" | "displayName" | "username">;

const readAdmins = (api: ApiClient): Promise<Admin[]> =>
  api.members().then((members) => members.filter((m) => m.role === "ADMIN" && m.status === "ACTIVE"));

/** An Admin's grants; null when they could not be read. */
const grantsOf = (api: ApiClient, membershipId: string) =>
  api.personAccess(membershipId).then(
    (access): ReadonlySet<string> => new Set(access.overrides.filter((o) => o.effect === "GRANT").map((o) => o.capability)),
    () => null,
  );

interface Grants {
  held: ReadonlyMap<string, ReadonlySet<string>>;
  /** The Admins whose grants could not be read: their boxes show none, and the page says so. */
  unread: readonly Admin[];
}

/** Each Admin's grants, by membership; a failed read gives that Admin none and names them. */
const readGrants = async (api: ApiClient, admins: readonly Admin[]): Promise<Grants> => {
  const sets = await Promise.all(admins.map((admin) => grantsOf(api, admin.membershipId)));
  return {
    held: new Map(admins.map((admin, i) => [admin.membershipId, sets[i] ?? new Set<string>()])),
    unread: admins.filter((_, i) => sets[i] === null),
  };
};

const nameOf = (admin: Admin) => admin.displayName ?? admin.username;

const noAdmins: readonly Admin[] = [];

function OwnerGrid() {
  // The Admins show as soon as they are known, their boxes unticked until their grants have come.
  const adminsRead = useRead(readAdmins, []);
  const admins = adminsRead.data;
  const grantsRead = useRead((api) => readGrants(api, admins ?? noAdmins), [admins]);
  const grants = grantsRead.data;
  // A change runs alone; a refusal reaches the global notices and the box keeps the state last read.
  const write = useWrite();

  const change = (admin: Admin, capability: string, grant: boolean) =>
    void write.run(
      true,
      (api) =>
        api.setPersonOverride(
          admin.membershipId,
          grant ? { capability, effect: "GRANT", reason: GRANT_REASON } : { capability, effect: null, reason: null },
        ),
      { notice: true },
    );

  if (adminsRead.failed) return <ErrorState message={errorText(adminsRead.error, "Could not load the admins")} onRetry={adminsRead.reload} />;
  if (!admins) return <SkeletonList rows={3} />;
  return (
    <section className="profile-view profile-section">
      <h2>What only you can hand out</h2>
      <p className="muted">
        Admins run the company day-to-day, but these stay yours until you switch them on for a named person. Every change is
        audited, and the database refuses these grants from anyone but you — an admin cannot give them to themselves.
      </p>
      {grants && grants.unread.length > 0 && (
        <FailureLine text={`Could not load what ${grants.unread.map(nameOf).join(", ")} already holds; those boxes show nothing granted until it is read.`} onRetry={grantsRead.reload} />
      )}
      {admins.length === 0 ? (
        <p className="muted">No admins yet. When you make somebody an Admin, their switches appear here.</p>
      ) : (
        <div className="tablewrap-scroll">
          <table className="data-table owner-grid">
            <thead>
              <tr>
                <th>Admin</th>
                {DelegableCapabilities.map((column) => (
                  <th key={column.capability} title={column.detail}>
                    {column.label}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {admins.map((admin) => {
                const held = grants?.held.get(admin.membershipId);
                const name = nameOf(admin);
                return (
                  <tr key={admin.membershipId}>
                    <td>
                      <strong>{name}</strong>
                      <div className="muted small">{admin.username}</div>
                    </td>
                    {DelegableCapabilities.map((column) => (
                      <td key={column.capability}>
                        <input
                          type="checkbox"
                          aria-label={`${column.label} for ${name}`}
                          checked={held?.has(column.capability) ?? false}
                          disabled={write.running !== null}
                          onChange={(event) => change(admin, column.capability, event.target.checked)}
                        />
                      </td>
                    ))}
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}

/** Lets the Owner hand each Owner-reserved capability but the workspace's transfer to a named Admin. */
export function DelegationPage() {
  const role = useSessionStore((state) => activeWorkspaceOf(state)?.role ?? "MEMBER");
  if (role !== "OWNER")
    return (
      <StateCard
        icon="shield"
        title="Owner controls"
        body="AI spend, team productivity, mailbox connections and new logins belong to the Owner. Only the Owner can hand them to an admin."
      />
    );
  return (
    <div className="set-page">
      <OwnerGrid />
      <p className="muted small">
        Never grantable, to anyone: transferring the workspace
        {OwnerReservedCapabilities.includes("org.transfer") && " (org.transfer)"}. Team productivity also has its own switch under
        Team Activity settings; both must allow it.
      </p>
    </div>
  );
}
