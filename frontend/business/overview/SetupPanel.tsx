import type { BusinessNavigation, Module } from "../../core/contract/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { setupSteps, stepPage, type SetupStep } from "./setupSteps.js";

const noModules: Module[] = [];

/** Why a step's page is not there: its module is off, or the member's access does not reach it. */
function closedNote(module: Module, manage: boolean): string {
  if (module.enabled) return `Your access does not reach ${module.name} yet.`;
  const off = `${module.name} is switched off for this company.`;
  return manage ? off : `${off} An owner or administrator can switch it on.`;
}

function OpenStep({ step, page }: { step: SetupStep; page: string }) {
  return (
    <button type="button" className="setup-step" onClick={() => useManagementStore.getState().openPage(page)}>
      <span className="setup-step-num">{step.num}</span>
      <div>
        <strong>{step.title}</strong>
        <span className="muted">{step.line}</span>
      </div>
      <Icon name="chevronRight" size={15} />
    </button>
  );
}

function ClosedStep({ step, module, manage, switching, onSwitch }: {
  step: SetupStep;
  /** Absent until the module list has come. */
  module: Module | undefined;
  manage: boolean;
  switching: boolean;
  onSwitch(): void;
}) {
  const name = module?.name ?? step.moduleName;
  return (
    <div className="setup-step is-off">
      <span className="setup-step-num">{step.num}</span>
      <div>
        <strong>{step.title}</strong>
        <span className="muted">{step.line}</span>
        {module && <span className="muted small">{closedNote(module, manage)}</span>}
      </div>
      {module && !module.enabled && manage && (
        <WriteButton className="btn-secondary btn-small" busy={switching} busyLabel="Switching on…" onClick={onSwitch}>
          Switch on {name}
        </WriteButton>
      )}
    </div>
  );
}

/**
 * The three steps of a new organisation. A step opens the page it names; where that page's module
 * is off, the step says so and, for an owner or administrator, switches it on and then opens it.
 */
export function SetupPanel({ name, navigation }: { name: string | null; navigation: BusinessNavigation | null }) {
  const closed = setupSteps.some((step) => stepPage(navigation, step) === null);
  // Which modules are off is read only while a step cannot open its page.
  const modules = useRead((api) => (closed ? api.businessModules().then((answer) => answer.modules) : Promise.resolve(noModules)), [closed], {
    failure: { empty: noModules },
  });
  const manage = useIsOwnerOrAdmin();
  const write = useWrite<string>();

  const switchOn = async (step: SetupStep) => {
    const outcome = await write.run(step.moduleKey, (api) => api.setModuleEnabled(step.moduleKey, true), { fallback: "Could not switch that on" });
    if (!outcome.done) return;
    // The write has the navigation read again; the step's page opens once it holds it.
    await useBusinessNavStore.getState().loadNavigation();
    const page = stepPage(useBusinessNavStore.getState().navigation, step);
    if (page) useManagementStore.getState().openPage(page);
  };

  return (
    <section className="setup-panel">
      <div className="setup-panel-head">
        <span className="setup-panel-icon">
          <Icon name="sparkles" size={18} />
        </span>
        <div>
          <h2>Let&apos;s get {name ?? "your workspace"} set up</h2>
          <p className="muted">The numbers fill in as work flows through Zarim. Three quick steps get you there.</p>
        </div>
      </div>
      {write.error && <div className="banner banner-warn">{write.error}</div>}
      <ol className="setup-steps">
        {setupSteps.map((step) => {
          const page = stepPage(navigation, step);
          return (
            <li key={step.num}>
              {page ? (
                <OpenStep step={step} page={page} />
              ) : (
                <ClosedStep
                  step={step}
                  module={modules.data?.find((module) => module.key === step.moduleKey)}
                  manage={manage}
                  switching={write.running === step.moduleKey}
                  onSwitch={() => void switchOn(step)}
                />
              )}
            </li>
          );
        })}
      </ol>
    </section>
  );
}
