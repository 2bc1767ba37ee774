// The Business workspace, loaded the first time a window switches to it, with its own style sheet.
import "../styles/sheets/business.js";

export { ManagementShell } from "./frame/ManagementShell.js";
