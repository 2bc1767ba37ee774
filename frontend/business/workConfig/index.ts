export { WorkConfigurationPage } from "./WorkConfigurationPage.js";
export { workGo } from "./workGo.js";
