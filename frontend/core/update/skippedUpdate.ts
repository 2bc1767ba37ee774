import { clearSetting, readSetting, storedSettings, writeSetting } from "../prefs/index.js";

// The one version the user chose to skip.

export function isSkippedUpdate(version: string): boolean {
  return readSetting(storedSettings.skippedUpdate) === version;
}

export function skipUpdate(version: string): void {
  writeSetting(storedSettings.skippedUpdate, version);
}

export function clearSkippedUpdate(): void {
  clearSetting(storedSettings.skippedUpdate);
}
