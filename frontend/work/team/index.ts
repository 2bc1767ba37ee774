export { TeamView } from "./TeamView.js";
export { TeamActivityPanel, TeamActivitySettings } from "./activity/index.js";
