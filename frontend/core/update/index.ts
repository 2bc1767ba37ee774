export { isNewerVersion } from "./version.js";
export { clearSkippedUpdate, isSkippedUpdate, skipUpdate } from "./skippedUpdate.js";
export { checkForUpdate, installUpdate } from "./updateFlow.js";
export type { UpdateProgress } from "./updateFlow.js";
