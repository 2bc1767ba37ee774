export { ModuleSettingsPage } from "./ModuleSettingsPage.js";
