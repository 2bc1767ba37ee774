import { useCallback, useState } from "react";
import { errorText } from "../../core/errorText.js";
import { useWriteMark } from "../../shell/useWriteMark.js";

export const ACTION_FAILED = "That did not work";

/** The one change a structure page runs at a time, its failure, and the reload after it. */
export interface StructureAction {
  busy: boolean;
  /** The failure of the last change, kept until the next change starts. */
  error: string | null;
  /** Runs the change, then reloads; a failed change leaves the page as last loaded. */
  run(change: () => Promise<unknown>): Promise<void>;
}

export function useStructureAction(reload: () => void): StructureAction {
  const mark = useWriteMark();
  const [error, setError] = useState<string | null>(null);
  const { run: runMarked } = mark;
  const run = useCallback(
    (change: () => Promise<unknown>) =>
      runMarked(true, async () => {
        setError(null);
        try {
          await change();
        } catch (failure) {
          setError(errorText(failure, ACTION_FAILED));
          return;
        }
        reload();
      }),
    [runMarked, reload],
  );
  return { busy: mark.running !== null, error, run };
}
