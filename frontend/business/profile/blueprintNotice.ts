import type { BlueprintApplied } from "../../core/contract/index.js";

/** The notice after a blueprint was applied: what it switched on and which names it left alone. */
export function blueprintNotice({ modulesEnabled, terminologyConflicts }: Pick<BlueprintApplied, "modulesEnabled" | "terminologyConflicts">): string {
  const pieces = ["Blueprint applied."];
  if (modulesEnabled.length > 0) pieces.push(`Modules enabled: ${modulesEnabled.join(", ")}.`);
  if (terminologyConflicts.length > 0)
    pieces.push(`Kept your existing names for: ${terminologyConflicts.join(", ")} — change them above if you want the blueprint's.`);
  return pieces.join(" ");
}
