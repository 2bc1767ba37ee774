// The one version the user chose to skip. Storage failures are ignored: reading then counts as none.

const SKIPPED_KEY = "pelu.update.skipped";

export function isSkippedUpdate(version: string): boolean {
  try {
    return localStorage.getItem(SKIPPED_KEY) === version;
  } catch {
    return false;
  }
}

export function skipUpdate(version: string): void {
  try {
    localStorage.setItem(SKIPPED_KEY, version);
  } catch {
    // Skipping then lasts for this page only.
  }
}

export function clearSkippedUpdate(): void {
  try {
    localStorage.removeItem(SKIPPED_KEY);
  } catch {
    // Nothing stored that could be read back.
  }
}
