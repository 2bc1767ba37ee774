export { clearSetting, readSetting, storedSettings, writeSetting, ZOOM_RANGE } from "./prefs.js";
export type { StoredSetting } from "./prefs.js";
