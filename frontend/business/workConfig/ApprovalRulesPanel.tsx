import { useState, type FormEvent } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { ApproverKind, Member, PaymentRouting } from "../../core/contract/index.js";
import { formatMoney, parseAmountMinor } from "../../core/money/index.js";
import { AmountInput } from "../../shell/AmountInput.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsPanel, SettingsRow } from "../../styles/settings/SettingsKit.js";
import { ruleScope } from "./paymentRouting.js";

const approverKinds: readonly { kind: ApproverKind; label: string }[] = [
  { kind: "OWNER", label: "The Owner" },
  { kind: "DEPARTMENT", label: "A department" },
  { kind: "MEMBER", label: "A person" },
];

/** The approval rules and the form that adds one covering both directions and every kind. */
export function ApprovalRulesPanel({ config, members, busy, onChange }: {
  config: PaymentRouting | null;
  members: readonly Member[];
  busy: boolean;
  onChange: (write: (api: ApiClient) => Promise<unknown>) => void;
}) {
  const [open, setOpen] = useState(false);
  const [amount, setAmount] = useState("");
  const [currency, setCurrency] = useState("EUR");
  const [approverKind, setApproverKind] = useState<ApproverKind>("OWNER");
  const [approverId, setApproverId] = useState("");
  const rules = config?.approvalRules ?? [];
  const thresholdMinor = parseAmountMinor(amount);
  const canAdd = !busy && thresholdMinor !== null && (approverKind === "OWNER" || approverId !== "");

  const add = (event: FormEvent) => {
    event.preventDefault();
    if (!canAdd || thresholdMinor === null) return;
    const rule = {
      direction: null,
      kind: null,
      thresholdMinor,
      currency: currency.toUpperCase(),
      approverKind,
      approverDepartmentId: approverKind === "DEPARTMENT" ? approverId : null,
      approverMembershipId: approverKind === "MEMBER" ? approverId : null,
    };
    setOpen(false);
    setAmount("");
    onChange((api) => api.setPaymentApprovalRule(rule));
  };
  const choices =
    approverKind === "DEPARTMENT"
      ? (config?.departments ?? []).map((department) => ({ id: department.id, label: department.name }))
      : members.map((member) => ({ id: member.membershipId, label: member.displayName || member.username }));

  return (
    <SettingsPanel
      title="Approval"
      icon="lock"
      blurb="Above a figure you choose, a payment waits for a signature before it reaches the department."
      action={
        <button type="button" className="btn-ghost btn-sm" onClick={() => setOpen(true)}>
          <Icon name="plus" size={13} />
          Add
        </button>
      }
    >
      {rules.length === 0 && !open && <p className="muted small">No approval needed. Payments go straight to the department that handles them.</p>}
      {rules.length > 0 && (
        <div className="set-rows">
          {rules.map((rule) => (
            <SettingsRow key={rule.id}>
              <span className="set-row-icon">
                <Icon name="lock" size={15} />
              </span>
              <span className="set-row-text">
                <strong>{`Payments above ${formatMoney(rule.thresholdMinor, rule.currency)} need ${rule.approverLabel}`}</strong>
                <span className="muted small">{ruleScope(rule)}</span>
              </span>
              <button type="button" className="link-button" disabled={busy} onClick={() => onChange((api) => api.deletePaymentApprovalRule(rule.id))}>
                Remove
              </button>
            </SettingsRow>
          ))}
        </div>
      )}
      {open && (
        <form className="set-inline-edit" onSubmit={add}>
          <div className="set-inline-row">
            <label>
              <span>Payments above</span>
              <AmountInput autoFocus label="Payments above" value={amount} currency={currency} placeholder="10000" onValue={setAmount} />
            </label>
            <label className="set-inline-currency">
              <span>Currency</span>
              <input value={currency} maxLength={3} onChange={(event) => setCurrency(event.target.value.toUpperCase())} />
            </label>
            <label>
              <span>Approved by</span>
              <select
                value={approverKind}
                onChange={(event) => {
                  setApproverKind(event.target.value as ApproverKind);
                  setApproverId("");
                }}
              >
                {approverKinds.map((entry) => (
                  <option key={entry.kind} value={entry.kind}>
                    {entry.label}
                  </option>
                ))}
              </select>
            </label>
            {approverKind !== "OWNER" && (
              <label>
                <span>Who</span>
                <select value={approverId} onChange={(event) => setApproverId(event.target.value)}>
                  <option value="">Choose…</option>
                  {choices.map((choice) => (
                    <option key={choice.id} value={choice.id}>
                      {choice.label}
                    </option>
                  ))}
                </select>
              </label>
            )}
          </div>
          <p className="muted small">The threshold applies to payments in this currency only.</p>
          <div className="set-inline-actions">
            <button type="submit" className="btn-primary btn-sm" disabled={!canAdd}>
              Add
            </button>
            <button type="button" className="btn-ghost btn-sm" onClick={() => setOpen(false)}>
              Cancel
            </button>
          </div>
        </form>
      )}
    </SettingsPanel>
  );
}
