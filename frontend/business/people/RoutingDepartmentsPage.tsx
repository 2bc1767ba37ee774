import { useState } from "react";
import type { Department } from "../../core/contract/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { counted } from "../../shell/counted.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { accessFailureText, useAccessData } from "../../shell/useAccessData.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge, SettingsCardGrid, SettingsFlag, SettingsPageHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { DepartmentDetailPage, NewDepartmentForm } from "../../settings/index.js";

const FACES = 6;

export function DepartmentCard({ department, onOpen }: { department: Department; onOpen: () => void }) {
  return (
    <article className="set-team">
      <header>
        <h3>{department.name}</h3>
        <SettingsBadge tone={department.memberCount > 0 ? "accent" : "neutral"}>{counted(department.memberCount, "person", "people")}</SettingsBadge>
      </header>
      {department.description && <p className="muted small">{department.description}</p>}
      <div className="set-team-faces">
        {department.members.slice(0, FACES).map((member) => (
          <Avatar key={member.membershipId} name={member.displayName || member.username || "Member"} size={26} />
        ))}
        {department.memberCount > FACES && <span className="set-team-more">+{department.memberCount - FACES}</span>}
      </div>
      {department.openPayments > 0 && (
        <SettingsFlag tone="warn">{department.openPayments} open payments</SettingsFlag>
      )}
      <button type="button" className="set-team-open" onClick={onOpen}>
        Open department <Icon name="chevronRight" size={13} />
      </button>
    </article>
  );
}

/** The departments work is sent to for someone to pick up or approve. */
export function RoutingDepartmentsPage() {
  const { data, canManage, reload } = useAccessData();
  const [open, setOpen] = useState<string | null>(null);
  if (!data) return <SkeletonList rows={5} />;
  const opened = data.departments.find((department) => department.id === open);
  if (opened) {
    return <DepartmentDetailPage key={opened.id} department={opened} members={data.members} canManage={canManage} onBack={() => setOpen(null)} />;
  }
  const live = data.departments.filter((department) => !department.archived);
  return (
    <div className="set-page">
      <SettingsPageHead icon="building" title="Departments" sub="Where work is sent for someone to pick up or approve." />
      <FailureLine text={accessFailureText(data)} onRetry={() => void reload()} />
      <SettingsPanel
        title="Departments"
        blurb="A destination work can be sent to for approval, not an org chart: a department has no head and grants no access to data. Being sent a payment shows that payment and nothing behind it."
        icon="building"
        action={canManage && <NewDepartmentForm />}
      >
        {live.length === 0 ? (
          !data.failed?.lists.includes("departments") && <p className="muted small">No department yet. People are grouped by the modules they hold until you make one.</p>
        ) : (
          <SettingsCardGrid min={230}>
            {live.map((department) => (
              <DepartmentCard key={department.id} department={department} onOpen={() => setOpen(department.id)} />
            ))}
          </SettingsCardGrid>
        )}
      </SettingsPanel>
    </div>
  );
}
