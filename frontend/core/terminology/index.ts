export type { SessionSource, Term, TermOptions } from "./termLabels";
export { createTermLabels, defaultTerms } from "./termLabels";
