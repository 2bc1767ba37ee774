import { useState } from "react";
import type { Member } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { capitalise, formatAbsenceRange, isAwayToday, MODULE_LABELS } from "../../shell/memberText.js";
import { accessFailureText, useAccessData, type AllowanceEntry } from "../../shell/useAccessData.js";
import { SettingsFlag, SettingsMeter, SettingsPageHead, SettingsPanel, SettingsTargetCard, SettingsTile, SettingsTiles } from "../../styles/settings/SettingsKit.js";
import { MemberDetailPage, MemberRow } from "../../settings/index.js";
import { filterChips, filterMembers } from "./directoryFilter.js";

function PersonRow({ member, allowance, onOpen }: { member: Member; allowance: AllowanceEntry | undefined; onOpen: () => void }) {
  const away = isAwayToday(member);
  const modules = member.modules.map((key) => MODULE_LABELS.get(key) ?? key);
  return (
    <MemberRow
      member={member}
      onOpen={onOpen}
      title={member.title && <span className="muted small">{member.title}</span>}
      meta={[member.username, counted(member.mailboxCount, "mailbox", "mailboxes"), ...(modules.length ? [modules.join(" · ")] : [])].join(" · ")}
      flags={
        <>
          {member.mustChangePassword && <SettingsFlag tone="warn">has not signed in</SettingsFlag>}
          {away && <SettingsFlag tone="accent">away {formatAbsenceRange(member.absenceFrom, member.absenceTo)}</SettingsFlag>}
          {member.status !== "ACTIVE" && <SettingsFlag tone="bad">{capitalise(member.status)}</SettingsFlag>}
        </>
      }
      aside={
        allowance && (
          <div className="set-person-ai">
            <SettingsMeter percent={allowance.percentUsed} />
            <span className="muted small">AI {allowance.percentUsed}%</span>
          </div>
        )
      }
    />
  );
}

/** Everyone in the workspace, with a search, filters and what each of them is carrying. */
export function PeopleDirectoryPage() {
  const { data, allowanceByMember, isOwner, reload } = useAccessData();
  const [open, setOpen] = useState<string | null>(null);
  const [filter, setFilter] = useState("all");
  const [search, setSearch] = useState("");
  const members = data?.members ?? [];
  const departments = data?.departments ?? [];

  if (!data) return <SkeletonList rows={5} />;
  const opened = members.find((member) => member.membershipId === open);
  if (opened) {
    return (
      <MemberDetailPage
        member={opened}
        mailboxes={data.mailboxes}
        permissions={data.permissions}
        allowance={allowanceByMember.get(opened.membershipId) ?? null}
        isOwner={isOwner}
        onBack={() => setOpen(null)}
      />
    );
  }

  const kept = filterMembers(members, departments, filter, search);
  const awayCount = members.filter((member) => isAwayToday(member)).length;
  const pending = members.filter((member) => member.mustChangePassword).length;
  return (
    <div className="set-page">
      <SettingsPageHead icon="users" title="Directory" sub="Everyone who works here, and what each of them is carrying." />
      <FailureLine text={accessFailureText(data)} onRetry={() => void reload()} />
      <SettingsTiles>
        <SettingsTile value={members.length} label="People" hint="in the workspace" icon="users" />
        <SettingsTile value={awayCount} label="Away" hint={awayCount > 0 ? "covered or not" : "everyone is in"} icon="clock" tone={awayCount > 0 ? "accent" : "neutral"} />
        <SettingsTile value={departments.filter((department) => !department.archived).length} label="Departments" hint="where work is sent" icon="building" />
      </SettingsTiles>
      <SettingsPanel
        title="People"
        blurb="Click anyone to open everything they hold in one place."
        icon="users"
        action={<input className="set-search" type="search" aria-label="Find a person" placeholder="Find a person" value={search} onChange={(event) => setSearch(event.target.value)} />}
      >
        <div className="set-filter-row">
          {filterChips(departments).map((chip) => (
            <button key={chip.key} type="button" className={chip.key === filter ? "set-chip is-active" : "set-chip"} aria-pressed={chip.key === filter} onClick={() => setFilter(chip.key)}>
              {chip.label}
            </button>
          ))}
        </div>
        {kept.length === 0 ? (
          !data.failed?.lists.includes("members") && <p className="muted small">Nobody matches that.</p>
        ) : (
          <div className="set-people">
            {kept.map((member) => (
              <PersonRow key={member.membershipId} member={member} allowance={allowanceByMember.get(member.membershipId)} onOpen={() => setOpen(member.membershipId)} />
            ))}
          </div>
        )}
        {pending > 0 && <p className="muted small">{pending} {pending === 1 ? "person has" : "people have"} not used their first password.</p>}
      </SettingsPanel>
      <SettingsTargetCard
        icon="userCheck"
        title="Custom roles"
        body="Roles beyond Owner, Admin and Member, with the permission set chosen per role."
        meanwhile="The three roles above are fixed and enforced in the API and in SQL."
      />
    </div>
  );
}
