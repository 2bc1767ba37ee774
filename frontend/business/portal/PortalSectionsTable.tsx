import { useState } from "react";
import type { PortalOverview } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { renamedLabel } from "./portalText.js";

type PortalModule = PortalOverview["modules"][number];

// The one section the client knows by key: every portal has it.
const ALWAYS_ON = "overview";

function SectionRow({ module }: { module: PortalModule }) {
  const [typed, setTyped] = useState(module.displayName ?? "");
  const renaming = useWrite();
  const switching = useWrite();

  // Failures of both writes go to the application's notices.
  const rename = () => {
    const displayName = renamedLabel(typed, module.displayName);
    if (displayName === undefined) return;
    void renaming.run(true, (api) => api.setPortalModule({ moduleKey: module.moduleKey, displayName }), { notice: true });
  };
  const toggle = () => void switching.run(true, (api) => api.setPortalModule({ moduleKey: module.moduleKey, enabled: !module.enabled }), { notice: true });

  return (
    <tr>
      <td>{module.moduleKey}</td>
      <td>
        <input
          aria-label={`${module.moduleKey} shown as`}
          placeholder="standard"
          value={typed}
          readOnly={renaming.running !== null}
          onChange={(event) => setTyped(event.target.value)}
          onBlur={rename}
        />
      </td>
      <td>
        <input
          type="checkbox"
          aria-label={`${module.moduleKey} on`}
          checked={module.enabled}
          disabled={module.moduleKey === ALWAYS_ON || switching.running !== null}
          onChange={toggle}
        />
      </td>
    </tr>
  );
}

/** The portal's sections, each renamed or switched on and off; the server knows their keys. */
export function PortalSectionsTable({ overview }: { overview: PortalOverview }) {
  return (
    <section className="profile-section">
      <h3>Portal sections</h3>
      <p className="muted">
        Switch sections on or off and rename them — the same portal says Groups to a tour operator&apos;s clients and Projects to a
        builder&apos;s.
      </p>
      <table className="data-table term-table">
        <thead>
          <tr>
            <th>Section</th>
            <th>Shown as</th>
            <th>On</th>
          </tr>
        </thead>
        <tbody>
          {overview.modules.map((module) => (
            <SectionRow key={module.id} module={module} />
          ))}
        </tbody>
      </table>
    </section>
  );
}
