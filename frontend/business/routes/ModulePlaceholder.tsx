import type { BusinessNavigation, NavEntry } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";

/** The first entry of the module, in section and entry order. */
export const moduleEntry = (navigation: BusinessNavigation | null, moduleKey: string): NavEntry | undefined =>
  navigation?.sections.flatMap((section) => section.entries).find((entry) => entry.moduleKey === moduleKey);

/** The page of a module that is on but has no screen here. */
export function ModulePlaceholder({ moduleKey, label }: { moduleKey: string; label: string }) {
  const entry = useBusinessNavStore((s) => moduleEntry(s.navigation, moduleKey));
  const built = entry?.status === "READY";
  return (
    <section className="pane business-pane" aria-label={label}>
      <header className="business-head">
        <h1>{label}</h1>
      </header>
      <div className="business-empty">
        <Icon name={built ? "alert" : "sparkle"} size={22} />
        {built ? (
          <>
            <h2>This screen is missing</h2>
            <p className="muted">
              {label} is marked as built, so this is a wiring gap rather than an unfinished module. Its capabilities are still enforced.
            </p>
          </>
        ) : (
          <>
            <h2>Not built yet</h2>
            <p className="muted">
              {label} is part of Zarim and this company has it switched on, so departments can already be given access to it and what
              they are given is already enforced. The screen itself is still to come.
            </p>
          </>
        )}
        {entry?.status === "SHELL" && (
          <p className="muted small">
            You can turn {label} off in Settings if this company does not use it. Nothing is deleted when a module is switched off.
          </p>
        )}
      </div>
    </section>
  );
}
