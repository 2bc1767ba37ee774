import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Mailbox, MailboxAccessLevel, MailboxPermission, Member, Module, Role } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { capitalise, formatAbsenceRange, isAwayToday, memberName } from "../../shell/memberText.js";
import type { AllowanceEntry } from "../../shell/useAccessData.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { useHeadingFocus } from "../../shell/focusMoves.js";
import { Icon } from "../../styles/icons/Icon.js";
import { CommittedInput } from "../../styles/settings/CommittedInput.js";
import { SettingsDetailHead, SettingsDot, SettingsMeter, SettingsOptionCards, SettingsPanel, SettingsRow } from "../../styles/settings/SettingsKit.js";
import { AccessLine } from "./AccessLine.js";
import { CredentialHandout } from "./CredentialHandout.js";
import { generateFirstPassword } from "./firstPassword.js";
import { levelOf } from "./mailboxLevels.js";
import { MailboxLevelPicker } from "./MailboxLevelPicker.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface MemberDetailProps {
  member: Member;
  mailboxes: readonly Mailbox[];
  permissions: readonly MailboxPermission[];
  allowance: AllowanceEntry | null | undefined;
  isOwner: boolean;
  onBack: () => void;
}

const ROLE_OPTIONS = [
  { value: "MEMBER", label: "Member", icon: "users", body: "Normal work access. Mail, references, tasks and their own preferences." },
  { value: "ADMIN", label: "Admin", icon: "lock", body: "Runs the workspace: people, mailboxes, AI policy." },
] as const;

const readCatalogue = (api: ApiClient) => api.modules().catch((): Module[] => []);

/** The held modules: a working copy of the member's list, started over when the host passes a different one. */
function useHeldModules(modules: readonly string[]) {
  const source = modules.join("\n");
  const [copy, setCopy] = useState({ source, held: [...modules] });
  if (copy.source !== source) setCopy({ source, held: [...modules] });
  const held = copy.source === source ? copy.held : [...modules];
  const set = (next: string[]) => setCopy({ source, held: next });
  return [held, set] as const;
}

const ABSENCE_FIELDS = [
  { key: "from", label: "From" },
  { key: "to", label: "To" },
] as const;

/**
 * The signed-in member's own absence. A date is written once it is complete and the field is
 * left (or Enter pressed), with the other field's date as it stands; an empty end leaves the
 * absence open. The fields stay usable while the write runs, keep what was entered when it is
 * refused, and show the refusal beside them.
 */
function AbsenceFields({ member }: { member: Member }) {
  const [dates, setDates] = useState({ from: member.absenceFrom ?? "", to: member.absenceTo ?? "" });
  const write = useWrite();
  const save = (key: "from" | "to", date: string) => {
    const next = { ...dates, [key]: date };
    setDates(next);
    void write.run(true, (api) => api.setAbsence({ from: next.from || null, to: next.to || null, delegateMembershipId: null }), { fallback: "That did not work" });
  };
  return (
    <>
      <div className="set-field-row">
        {ABSENCE_FIELDS.map(({ key, label }) => (
          <label key={key} className="field">
            <span>{label}</span>
            <CommittedInput type="date" value={dates[key]} onCommit={(date) => save(key, date)} />
          </label>
        ))}
      </div>
      <FailureLine text={write.error} />
    </>
  );
}

/** Everything about one member: role, allowance, modules, mailbox access, availability and sign-in. */
export function MemberDetailPage({ member, mailboxes, permissions, allowance, isOwner, onBack }: MemberDetailProps) {
  const me = useSessionStore((state) => activeWorkspaceOf(state)?.membershipId ?? null);
  const catalogue = useRead(readCatalogue, []);
  const [held, setHeld] = useHeldModules(member.modules);
  const write = useWrite();
  const busy = write.running !== null;
  const [handout, setHandout] = useState<{ username: string; password: string } | null>(null);
  // Opened from a row of the list, which is gone: the page starts at its heading.
  const heading = useHeadingFocus();

  const name = memberName(member);
  const own = member.membershipId === me;
  const ownerRecord = member.role === "OWNER";
  const mayRemove = !ownerRecord && (isOwner || member.role !== "ADMIN");
  const away = isAwayToday(member);
  const anyAccess = mailboxes.some((mailbox) => levelOf(permissions, member.membershipId, mailbox.id) !== "NONE");

  // The host's lists, and with them this page's inputs, read again once a change has finished.
  const change = (run: (api: ApiClient) => Promise<unknown>) => void write.run(true, run, { fallback: "That did not work" });

  const toggleModule = (module: Module, isHeld: boolean) =>
    change(async (api) => {
      await api.assignModule(member.membershipId, module.key, !isHeld);
      setHeld(isHeld ? held.filter((key) => key !== module.key) : [...held, module.key]);
    });

  const resetPassword = () =>
    change(async (api) => {
      const password = generateFirstPassword();
      await api.resetMemberPassword(member.membershipId, password);
      setHandout({ username: member.username, password });
    });

  function remove() {
    if (!window.confirm(`Remove ${member.displayName ?? ""}? They lose access immediately. Their work history stays with the workspace.`)) return;
    change(async (api) => {
      const { unassignedTodos } = await api.removeMember(member.membershipId);
      window.alert(`Access revoked immediately. ${unassignedTodos} open tasks are now unassigned and waiting for you to reassign them.`);
      onBack();
    });
  }

  const setLevel = (mailbox: Mailbox, level: MailboxAccessLevel) => change((api) => api.setPermission(member.membershipId, mailbox.id, level));

  return (
    <div className="set-page">
      <SettingsDetailHead headingRef={heading} onBack={onBack} parent="People & access" title={name} sub={`${capitalise(member.role)} · ${member.username}`} />
      <FailureLine text={write.error} />
      {handout && (
        <CredentialHandout
          title="New password set"
          username={handout.username}
          password={handout.password}
          note="the password is shown only now."
          onDone={() => setHandout(null)}
        />
      )}
      <div className="set-two-up">
        <SettingsPanel title="Role" icon="checkSquare" blurb="What this person may do across the workspace.">
          {ownerRecord ? (
            <p className="muted small">The Owner is the company identity. Transferring ownership is a separate, deliberate act.</p>
          ) : (
            <SettingsOptionCards<Role>
              value={member.role === "ADMIN" ? "ADMIN" : "MEMBER"}
              options={ROLE_OPTIONS}
              disabled={!isOwner || busy}
              onChange={(role) => change((api) => api.changeRole(member.membershipId, role))}
            />
          )}
          {!isOwner && <p className="muted small">Only the Owner appoints an Admin.</p>}
        </SettingsPanel>
        <SettingsPanel title="AI allowance" icon="sparkles" blurb="This period, as a share of what they were issued.">
          {allowance ? (
            <>
              <SettingsMeter
                percent={allowance.percentUsed}
                label={`${allowance.percentUsed}% used`}
                right={`${allowance.creditsUsed.toLocaleString()} of ${allowance.creditLimit.toLocaleString()} credits`}
              />
              <p className="muted small">A member sees this percentage and never a figure in currency.</p>
            </>
          ) : (
            <p className="muted small">No allowance issued to this person for the current period.</p>
          )}
        </SettingsPanel>
      </div>
      <SettingsPanel title="Modules" icon="grid" blurb="Tools this person holds. A module never grants access to data — mailbox permission does.">
        <div className="set-filter-row">
          {(catalogue.data ?? [])
            .filter((module) => module.enabled)
            .map((module) => {
              const isHeld = module.alwaysOn || held.includes(module.key);
              return (
                <button
                  key={module.key}
                  type="button"
                  className={isHeld ? "set-chip is-active" : "set-chip"}
                  aria-pressed={isHeld}
                  disabled={module.alwaysOn || busy}
                  onClick={() => toggleModule(module, isHeld)}
                >
                  <Icon name={isHeld ? "check" : "plus"} size={12} />
                  {module.name}
                  {module.alwaysOn && " · always on"}
                </button>
              );
            })}
        </div>
      </SettingsPanel>
      <SettingsPanel title="Mailbox access" icon="mail" blurb="A change takes effect on the next request and clears that mailbox from this person's local cache.">
        <ul className="set-access-list">
          {mailboxes.map((mailbox) => {
            const level = levelOf(permissions, member.membershipId, mailbox.id);
            return (
              <AccessLine key={mailbox.id} mark={<SettingsDot tone={level === "NONE" ? "neutral" : "ok"} />} name={mailbox.displayName || mailbox.address} detail={mailbox.address}>
                <MailboxLevelPicker value={level} disabled={busy} onChange={(chosen) => setLevel(mailbox, chosen)} />
              </AccessLine>
            );
          })}
        </ul>
        {!anyAccess && <p className="muted small">No mailbox is visible to this person yet. None means invisible, not empty.</p>}
      </SettingsPanel>
      <div className="set-two-up">
        <SettingsPanel title="Availability" icon="plane" blurb="Set while someone is away, so work routes around them.">
          {own ? (
            <AbsenceFields member={member} />
          ) : (
            <SettingsRow tone={away ? "accent" : undefined}>
              <Icon name={away ? "plane" : "check"} size={15} />
              <div>
                <strong>{member.absenceFrom || member.absenceTo ? `Away ${formatAbsenceRange(member.absenceFrom, member.absenceTo)}` : "Available"}</strong>
                <div className="muted small">Absence is set by the person themselves, and by them alone — the API accepts it only for the signed-in account.</div>
              </div>
            </SettingsRow>
          )}
        </SettingsPanel>
        <SettingsPanel title="Security" icon="lock" blurb="Sign-in for this account.">
          <SettingsRow>
            <Icon name={member.mustChangePassword ? "alert" : "check"} size={15} />
            <div>
              <strong>{member.mustChangePassword ? "Has not signed in yet" : "Password in use"}</strong>
              <div className="muted small">{member.mustChangePassword ? "The first password you set is still unused" : "They replaced the first password"}</div>
            </div>
          </SettingsRow>
          <div className="set-field-row">
            <button type="button" className="btn-secondary btn-sm" disabled={busy} onClick={resetPassword}>
              Reset password
            </button>
            {mayRemove && (
              <button type="button" className="link-button danger" disabled={busy} onClick={remove}>
                Remove from workspace
              </button>
            )}
          </div>
        </SettingsPanel>
      </div>
    </div>
  );
}
