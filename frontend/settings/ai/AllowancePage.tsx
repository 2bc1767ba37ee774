import { useState } from "react";
import type { AllowanceRequest, OrganizationAllowance } from "../../core/contract/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { useWrite } from "../../shell/useWrite.js";
import {
  SettingsDetailHead,
  SettingsMeter,
  SettingsPanel,
  SettingsRow,
  SettingsTargetCard,
} from "../../styles/settings/SettingsKit.js";
import { FailureLine } from "../../shell/FailureLine.js";

const roleLabel = (role: string) => role.charAt(0) + role.slice(1).toLowerCase();

interface Props {
  allowance: OrganizationAllowance | null;
  requests: readonly AllowanceRequest[];
  onBack(): void;
}

/**
 * One open request with its two decisions. Each row decides on its own, so one decision running
 * leaves the other rows usable; a decided row stays disabled until the list read again, which no
 * longer holds it, arrives.
 */
function RequestRow({ request, name }: { request: AllowanceRequest; name: string | undefined }) {
  const write = useWrite();
  const [decidedOn, setDecidedOn] = useState<AllowanceRequest | null>(null);
  const busy = write.running !== null || decidedOn === request;

  async function decide(approve: boolean) {
    const outcome = await write.run(
      true,
      (api) => (approve ? api.decideAllowanceRequest(request.id, true, request.requestedCredits) : api.decideAllowanceRequest(request.id, false)),
      { fallback: "That decision was not saved" },
    );
    if (outcome.done) setDecidedOn(request);
  }

  return (
    <>
      <FailureLine text={write.error} />
      <SettingsRow tone="warn">
        <Avatar name={name ?? "Member"} size={26} />
        <span className="set-row-text">
          <strong>
            {name ?? "A member"} · {request.requestedCredits.toLocaleString()} credits
          </strong>
          <span className="muted small">{request.reason ?? "No reason given"}</span>
        </span>
        <span className="set-inline-actions">
          <button type="button" className="btn-primary btn-sm" disabled={busy} onClick={() => void decide(true)}>
            Approve
          </button>
          <button type="button" className="link-button" disabled={busy} onClick={() => void decide(false)}>
            Decline
          </button>
        </span>
      </SettingsRow>
    </>
  );
}

/** "Per-seat allowance": who spends the workspace's allowance, and the requests for more that wait for a decision. */
export function AllowancePage({ allowance, requests, onBack }: Props) {
  const members = allowance?.members ?? [];
  const nameOf = (membershipId: string) => members.find((member) => member.membershipId === membershipId)?.displayName;
  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={onBack}
        parent="AI & automation"
        title="Per-seat allowance"
        sub="Who is spending the workspace's allowance. A member sees their own percentage and never a figure in currency."
      />
      {requests.length > 0 && (
        <SettingsPanel title="Waiting for you" blurb="Someone has asked for more allowance this period." icon="alert">
          {requests.map((request) => (
            <RequestRow key={request.id} request={request} name={nameOf(request.membershipId)} />
          ))}
        </SettingsPanel>
      )}
      <SettingsPanel title="This period" blurb="Ordered by what each seat has spent." icon="users">
        {members.length === 0 ? (
          <p className="muted">No allowance has been issued for this period.</p>
        ) : (
          <div className="set-seat-list">
            {members.map((member) => (
              <div key={member.membershipId}>
                <Avatar name={member.displayName} size={30} />
                <div className="set-seat-main">
                  <span className="set-seat-name">
                    <strong>{member.displayName}</strong>
                    <span className="muted small">{roleLabel(member.role)}</span>
                  </span>
                  <SettingsMeter
                    percent={member.percentUsed}
                    right={`${member.creditsUsed.toLocaleString()} / ${member.creditLimit.toLocaleString()}`}
                  />
                </div>
                <strong className="set-seat-percent">{member.percentUsed}%</strong>
              </div>
            ))}
          </div>
        )}
      </SettingsPanel>
      <SettingsTargetCard
        icon="settings"
        title="Per-seat overrides"
        body="A default allowance for everyone, a permanent override for one person, a temporary top-up, or AI switched off for a seat entirely."
        meanwhile="Approving a request above adds credits to that person for this period, which is the one override that exists today."
      />
    </div>
  );
}
