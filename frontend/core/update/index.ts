export { isNewerVersion } from "./version.js";
export { clearSkippedUpdate, isSkippedUpdate, skipUpdate } from "./skippedUpdate.js";
export { checkForUpdate, installUpdate, NOT_IN_DESKTOP } from "./updateFlow.js";
export type { UpdateProgress } from "./updateFlow.js";
