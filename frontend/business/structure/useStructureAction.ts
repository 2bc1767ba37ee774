import type { ApiClient } from "../../core/api/index.js";
import { useWrite } from "../../shell/useWrite.js";

export const ACTION_FAILED = "That did not work";

/** The one change a structure page runs at a time and its failure. */
export interface StructureAction {
  busy: boolean;
  /** The failure of the last change, kept until the next change starts. */
  error: string | null;
  /** Runs the change; what it changed is read again, a failed change leaves the page as last read. */
  run(change: (api: ApiClient) => Promise<unknown>): Promise<void>;
}

export function useStructureAction(): StructureAction {
  const write = useWrite();
  return {
    busy: write.running !== null,
    error: write.error,
    run: async (change) => {
      await write.run(true, change, { fallback: ACTION_FAILED });
    },
  };
}
