import { useState } from "react";
import type { Member } from "../../core/contract/index.js";
import { capitalise } from "../../shell/memberText.js";
import { hasCapability } from "../capability.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { accessFailureText, useAccessData } from "../../shell/useAccessData.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsFlag, SettingsPageHead, SettingsPanel, SettingsTile, SettingsTiles } from "../../styles/settings/SettingsKit.js";
import { AddPersonForm } from "./AddPersonForm.js";
import { MemberDetailPage } from "./MemberDetailPage.js";
import { MemberRow } from "./MemberRow.js";

/** Members whose display name and user name hold the search text; the text is compared as typed, without trimming. */
export function matchingAccounts(members: readonly Member[], search: string): Member[] {
  if (search === "") return [...members];
  const wanted = search.toLowerCase();
  return members.filter((member) => `${member.displayName ?? ""} ${member.username}`.toLowerCase().includes(wanted));
}

function AccountRow({ member, onOpen }: { member: Member; onOpen: () => void }) {
  return (
    <MemberRow
      member={member}
      onOpen={onOpen}
      meta={member.username}
      flags={
        <>
          {member.mustChangePassword && <SettingsFlag tone="warn">has not signed in</SettingsFlag>}
          {member.status !== "ACTIVE" && <SettingsFlag tone="bad">{capitalise(member.status)}</SettingsFlag>}
        </>
      }
    />
  );
}

/** The workspace's logins: who may sign in, who has not yet, and the way into each account. */
export function IdentityPage() {
  const access = useAccessData();
  const [open, setOpen] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);
  const [search, setSearch] = useState("");

  if (!access.data) return <SkeletonList rows={5} />;
  const { members, mailboxes, permissions } = access.data;
  const opened = members.find((member) => member.membershipId === open);
  if (opened) {
    return (
      <MemberDetailPage
        member={opened}
        mailboxes={mailboxes}
        permissions={permissions}
        allowance={access.allowanceByMember.get(opened.membershipId) ?? null}
        isOwner={access.isOwner}
        onBack={() => setOpen(null)}
      />
    );
  }

  // Creating logins is the Owner's unless it was handed to this Admin.
  const mayCreate = hasCapability(access.role, "members.create");
  const unused = members.filter((member) => member.mustChangePassword).length;
  const suspended = members.filter((member) => member.status !== "ACTIVE").length;
  const listed = matchingAccounts(members, search);
  return (
    <div className="set-page">
      <SettingsPageHead
        icon="userCheck"
        title="Identity"
        sub="Logins, passwords and access to this workspace."
        actions={
          mayCreate && (
            <button type="button" className="btn-primary" onClick={() => setAdding(true)}>
              <Icon name="plus" size={14} /> Add person
            </button>
          )
        }
      />
      <FailureLine text={accessFailureText(access.data)} onRetry={() => void access.reload()} />
      <SettingsTiles>
        <SettingsTile value={unused} label="Not signed in" hint={unused > 0 ? "first password unused" : "everyone is in"} icon="clock" tone={unused > 0 ? "warn" : "ok"} />
        <SettingsTile value={suspended} label="Suspended" hint={suspended > 0 ? "cannot sign in" : "none"} icon="lock" tone={suspended > 0 ? "warn" : "neutral"} />
      </SettingsTiles>
      {adding && mayCreate && <AddPersonForm prefix={access.workspace?.usernamePrefix ?? ""} isOwner={access.isOwner} onClose={() => setAdding(false)} />}
      <SettingsPanel
        title="Accounts"
        icon="users"
        blurb="Open an account to change its role, reset its password or take it away."
        action={<input className="set-search" type="search" aria-label="Find an account" placeholder="Find an account" value={search} onChange={(event) => setSearch(event.target.value)} />}
      >
        {listed.length === 0 ? (
          <p className="muted small">Nobody matches that.</p>
        ) : (
          <div className="set-people">
            {listed.map((member) => (
              <AccountRow key={member.membershipId} member={member} onOpen={() => setOpen(member.membershipId)} />
            ))}
          </div>
        )}
      </SettingsPanel>
    </div>
  );
}
