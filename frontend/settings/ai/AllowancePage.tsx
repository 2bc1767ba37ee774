import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { AllowanceRequest, OrganizationAllowance } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { Avatar } from "../../shell/Avatar.js";
import {
  SettingsDetailHead,
  SettingsMeter,
  SettingsPanel,
  SettingsRow,
  SettingsTargetCard,
} from "../../styles/settings/SettingsKit.js";

const roleLabel = (role: string) => role.charAt(0) + role.slice(1).toLowerCase();

interface Props {
  allowance: OrganizationAllowance | null;
  requests: readonly AllowanceRequest[];
  onBack(): void;
  /** Reads the allowance and the requests again after a decision. */
  onChanged(): void;
}

/** "Per-seat allowance": who spends the workspace's allowance, and the requests for more that wait for a decision. */
export function AllowancePage({ allowance, requests, onBack, onChanged }: Props) {
  // Requests decided, or being decided, on this copy of the list; a new list from the host starts clean.
  const [deciding, setDeciding] = useState<ReadonlySet<string>>(new Set());
  const [error, setError] = useState<string | null>(null);
  const [shownRequests, setShownRequests] = useState(requests);
  if (requests !== shownRequests) {
    setShownRequests(requests);
    setDeciding(new Set());
  }

  async function decide(request: AllowanceRequest, approve: boolean) {
    if (deciding.has(request.id)) return;
    setDeciding((before) => new Set(before).add(request.id));
    setError(null);
    try {
      await (approve
        ? apiClient.decideAllowanceRequest(request.id, true, request.requestedCredits)
        : apiClient.decideAllowanceRequest(request.id, false));
    } catch (failure) {
      setError(errorText(failure, "That decision was not saved"));
      setDeciding((before) => {
        const after = new Set(before);
        after.delete(request.id);
        return after;
      });
      return;
    }
    // The row stays disabled until the reloaded list, which no longer holds it, arrives.
    onChanged();
  }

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
          {error && (
            <p className="auth-error" role="alert">
              {error}
            </p>
          )}
          {requests.map((request) => {
            const name = nameOf(request.membershipId);
            const busy = deciding.has(request.id);
            return (
              <SettingsRow key={request.id} tone="warn">
                <Avatar name={name ?? "Member"} size={26} />
                <span className="set-row-text">
                  <strong>
                    {name ?? "A member"} · {request.requestedCredits.toLocaleString()} credits
                  </strong>
                  <span className="muted small">{request.reason ?? "No reason given"}</span>
                </span>
                <span className="set-inline-actions">
                  <button type="button" className="btn-primary btn-sm" disabled={busy} onClick={() => void decide(request, true)}>
                    Approve
                  </button>
                  <button type="button" className="link-button" disabled={busy} onClick={() => void decide(request, false)}>
                    Decline
                  </button>
                </span>
              </SettingsRow>
            );
          })}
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
