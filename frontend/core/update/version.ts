// Versions compare on their first three numbers; suffixes after "-" or "+" count for nothing.

function numbers(version: string): number[] {
  const parts = version.split(/[.+-]/).slice(0, 3);
  return [0, 1, 2].map((index) => {
    const digits = /^\d+/.exec(parts[index] ?? "");
    return digits ? Number(digits[0]) : 0;
  });
}

/** Whether version a is newer than version b. */
export function isNewerVersion(a: string, b: string): boolean {
  const left = numbers(a);
  const right = numbers(b);
  for (let index = 0; index < 3; index += 1) {
    const [x = 0, y = 0] = [left[index], right[index]];
    if (x !== y) return x > y;
  }
  return false;
}
