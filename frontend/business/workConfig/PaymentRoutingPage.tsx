import type { ApiClient } from "../../core/api/index.js";
import type { Member } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge, SettingsDetailHead, SettingsPanel, SettingsRow } from "../../styles/settings/SettingsKit.js";
import { ApprovalRulesPanel } from "./ApprovalRulesPanel.js";
import { answeringRoute, memberName, routingQuestions, type RoutingQuestion } from "./paymentRouting.js";
import type { WorkGo } from "./workGo.js";

// A failed member list counts as empty; a failed routing read keeps what was shown.
const readRouting = (api: ApiClient) => Promise.all([api.paymentRouting(), api.members().catch((): Member[] => [])]);

/** Which department each kind of payment goes to, who is in each, and what waits for a signature. */
export function PaymentRoutingPage({ onBack, go }: { onBack: () => void; go: WorkGo }) {
  const read = useRead(readRouting, []);
  const write = useWrite();
  const [routing, members] = read.data ?? [null, []];
  const busy = write.running !== null || read.loading;
  const error = write.error ?? (read.failed ? errorText(read.error, "Routing could not be loaded") : null);

  // Every change: the write, then the routing is read again; nothing changes locally.
  const run = (change: (api: ApiClient) => Promise<unknown>) => void write.run(true, change, { fallback: "That did not work" });

  const departments = routing?.departments ?? [];
  const answer = (question: RoutingQuestion, departmentId: string) => {
    const route = answeringRoute(routing?.routes ?? [], question);
    if (departmentId !== "") run((api) => api.setPaymentRoute({ direction: question.direction, kind: question.kind, departmentId }));
    else if (route) run((api) => api.clearPaymentRoute(route.id));
  };

  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={onBack}
        parent="Work configuration"
        title="Payment routing"
        sub="The departments payments are sent to, who is in them, and what needs a signature first."
      />
      {error && <div className="banner banner-warn">{error}</div>}
      <SettingsPanel
        title="Departments"
        icon="users"
        blurb="Where payments can be sent. Who is in each one lives with the rest of a person's access."
        action={
          <button type="button" className="btn-ghost btn-sm" onClick={() => go("people")}>
            Manage in People & access
          </button>
        }
      >
        {departments.length === 0 ? (
          <p className="muted small">No department yet. Add one in People & access before routing anything.</p>
        ) : (
          <div className="set-rows">
            {departments.map((department) => (
              <SettingsRow key={department.id}>
                <span className="set-row-icon">
                  <Icon name="briefcase" size={15} />
                </span>
                <span className="set-row-text">
                  <strong>{department.name}</strong>
                  <span className="muted small">
                    {department.members.length === 0 ? "Nobody in it yet — payments sent here would reach no one" : department.members.map(memberName).join(", ")}
                  </span>
                </span>
                <SettingsBadge tone={department.members.length === 0 ? "warn" : "neutral"}>{`${department.openPayments} open`}</SettingsBadge>
              </SettingsRow>
            ))}
          </div>
        )}
      </SettingsPanel>
      <SettingsPanel title="Who handles what" icon="receipt" blurb="Zarim suggests the destination; the person sending can always choose another.">
        <div className="set-rows">
          {routingQuestions.map((question) => (
            <SettingsRow key={question.id}>
              <span className="set-row-text">
                <strong>{question.question}</strong>
                <span className="muted small">{question.hint}</span>
              </span>
              <span className="set-row-value">
                <select
                  aria-label={question.question}
                  value={answeringRoute(routing?.routes ?? [], question)?.departmentId ?? ""}
                  disabled={busy || departments.length === 0}
                  onChange={(event) => answer(question, event.target.value)}
                >
                  <option value="">Ask each time</option>
                  {departments.map((department) => (
                    <option key={department.id} value={department.id}>
                      {department.name}
                    </option>
                  ))}
                </select>
              </span>
            </SettingsRow>
          ))}
        </div>
      </SettingsPanel>
      <ApprovalRulesPanel config={routing} members={members} busy={busy} onChange={run} />
    </div>
  );
}
