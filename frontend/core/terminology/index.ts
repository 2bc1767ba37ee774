export type { SessionSource, Term, TermOptions } from "./termLabels";
export { createTermLabels, defaultTerms } from "./termLabels";

import { useSessionStore } from "../session/sessionStore.js";
import { createTermLabels } from "./termLabels";

export const { termLabel, liveTermLabel } = createTermLabels(useSessionStore);
