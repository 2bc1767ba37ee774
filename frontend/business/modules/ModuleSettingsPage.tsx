import type { Module, ModuleCategory } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";

/** The groups of the page, in display order, with their headings. */
export const moduleGroupOrder: readonly ModuleCategory[] = ["ORGANIZATION", "COMMERCIAL", "OPERATIONS", "FINANCE", "RESOURCES", "INTELLIGENCE", "SYSTEM"];

export const moduleGroupLabels: Readonly<Record<ModuleCategory, string>> = {
  ORGANIZATION: "Organization",
  COMMERCIAL: "Commercial",
  OPERATIONS: "Operations",
  FINANCE: "Finance",
  RESOURCES: "Resources",
  INTELLIGENCE: "Intelligence",
  SYSTEM: "Administration",
};

function ModuleRow({ module, running, onToggle }: { module: Module; running: boolean; onToggle(): void }) {
  return (
    <div className="module-row">
      <div className="module-row-main">
        <strong>{module.name}</strong>
        {module.status === "SHELL" && <span className="matrix-tag">Coming later</span>}
        {module.alwaysOn && <span className="matrix-tag">Always on</span>}
        {module.description && <span className="muted small">{module.description}</span>}
      </div>
      {module.status === "SHELL" ? (
        <span className="muted small">Not available yet</span>
      ) : (
        <button
          type="button"
          className={module.enabled ? "toggle is-on" : "toggle"}
          aria-pressed={module.enabled}
          aria-label={`${module.name}: ${module.enabled ? "On" : "Off"}`}
          disabled={module.alwaysOn || running}
          onClick={onToggle}
        >
          {module.enabled ? "On" : "Off"}
        </button>
      )}
    </div>
  );
}

/** The switchboard of the organisation's modules; a switch is read again here and in the navigation. */
export function ModuleSettingsPage() {
  const read = useRead((api) => api.businessModules().then((answer) => answer.modules), []);
  // The one switch made at a time, marked by its module.
  const write = useWrite<string>();
  const error = write.error ?? (read.failed ? errorText(read.error, "Could not load modules") : null);

  const toggle = (module: Module) =>
    void write.run(module.key, (api) => api.setModuleEnabled(module.key, !module.enabled), { fallback: "Could not change that" });

  if (!read.data) return error ? <div className="banner banner-warn">{error}</div> : <SkeletonList rows={6} />;
  const modules = read.data.filter((module) => module.key !== "management");
  return (
    <div className="module-settings">
      <p className="muted">
        Every company gets the same tools. Switch off the ones this company does not use — they disappear from navigation and nothing is
        deleted.
      </p>
      {error && <div className="banner banner-warn">{error}</div>}
      {moduleGroupOrder.map((category) => {
        const group = modules.filter((module) => module.category === category);
        if (group.length === 0) return null;
        return (
          <div key={category} className="module-group">
            <h3>{moduleGroupLabels[category]}</h3>
            {group.map((module) => (
              <ModuleRow key={module.key} module={module} running={write.running === module.key} onToggle={() => toggle(module)} />
            ))}
          </div>
        );
      })}
    </div>
  );
}
