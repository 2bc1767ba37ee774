const units = ["B", "KB", "MB", "GB", "TB"] as const;

// A size in bytes in binary units: whole numbers from 10 up and for bytes, else one decimal.
export function formatBytes(bytes: number): string {
  let value = bytes;
  let unit = 0;
  while (value >= 1024 && unit < units.length - 1) {
    value /= 1024;
    unit += 1;
  }
  const text = value >= 10 || unit === 0 ? String(Math.round(value)) : value.toFixed(1);
  return `${text} ${units[unit]}`;
}

/** What is left of a quota: "3.2 GB free", or past the limit "0 B free · 1.9 GB over". */
export function freeSpaceText(usedBytes: number, limitBytes: number): string {
  const left = limitBytes - usedBytes;
  return left >= 0 ? `${formatBytes(left)} free` : `${formatBytes(0)} free · ${formatBytes(-left)} over`;
}
