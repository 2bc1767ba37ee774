import type { ApiClient } from "../../core/api/index.js";
import type { PersonWorkload } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { setupSteps, setupSummary, type SetupStep } from "./setupSteps.js";

// The board and the roles only add to the picture; without them the steps read as empty.
const readSetup = (api: ApiClient) =>
  Promise.all([
    api.businessAccess(),
    api.peopleBoard().catch((): PersonWorkload[] => []),
    api.businessRoles().then((answer) => answer.roles.length, () => 0),
  ]);

function StepLink({ link, onNavigate }: { link: NonNullable<SetupStep["link"]>; onNavigate: (tab: string) => void }) {
  return (
    <button type="button" className="link-button" onClick={() => onNavigate(link.tab)}>
      {link.label}
    </button>
  );
}

/** Six questions that walk an administrator through shaping the company, each done or not. */
export function SetupChecklist({ onNavigate }: { onNavigate?: (tab: string) => void }) {
  const read = useRead(readSetup, []);
  if (!read.data) return read.failed ? <div className="banner banner-warn">{errorText(read.error, "Could not read the setup")}</div> : <SkeletonList rows={5} />;
  const steps = setupSteps(...read.data);
  return (
    <div className="setup-checklist">
      <p className="muted">{setupSummary(steps)}</p>
      <ol className="setup-steps">
        {steps.map((step) => (
          <li key={step.key} className={step.done ? "setup-step is-done" : "setup-step"}>
            <span className="setup-mark" aria-hidden="true">
              <Icon name={step.done ? "check" : "minus"} size={13} />
            </span>
            <div className="setup-body">
              <strong>{step.title}</strong>
              <span className="muted small">{step.detail}</span>
              <div className="setup-foot">
                <span className="setup-count">{step.count}</span>
                {step.link && onNavigate && <StepLink link={step.link} onNavigate={onNavigate} />}
              </div>
            </div>
          </li>
        ))}
      </ol>
    </div>
  );
}
