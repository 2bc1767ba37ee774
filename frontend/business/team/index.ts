export { AbsencesPage } from "./AbsencesPage.js";
export { TeamPage } from "./TeamPage.js";
export { WorkloadBoard } from "./WorkloadBoard.js";
export { WorkloadDirectory } from "./WorkloadDirectory.js";
