// Figures of one benchmark: min/median/max of a set of times, and the machine-readable line that
// bench/run collects into its table.

export interface Spread {
  min: number;
  median: number;
  max: number;
}

export function spread(values: number[]): Spread {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length / 2;
  const median = sorted.length % 2 ? (sorted[Math.floor(middle)] ?? NaN) : ((sorted[middle - 1] ?? NaN) + (sorted[middle] ?? NaN)) / 2;
  return { min: sorted[0] ?? NaN, median, max: sorted.at(-1) ?? NaN };
}

const shown = (s: Spread, unit: string, digits: number) =>
  `min ${s.min.toFixed(digits)}, median ${s.median.toFixed(digits)}, max ${s.max.toFixed(digits)} ${unit}`;

/**
 * Prints Zarim's and the baseline's spread, the ratio of medians, and the BENCH line (medians,
 * ratio, unit, then each side's least and greatest); figures with `digits` decimals, one more on
 * the BENCH line.
 */
export function report(what: string, zarim: number[], baseline: number[], unit: string, digits = 1): void {
  const z = spread(zarim);
  const b = spread(baseline);
  const ratio = z.median / b.median;
  console.log(`${what} (${zarim.length} and ${baseline.length} samples)`);
  console.log(`  Zarim:    ${shown(z, unit, digits)}`);
  console.log(`  baseline: ${shown(b, unit, digits)}`);
  console.log(`  ratio of medians ${ratio.toFixed(3)}`);
  const range = (r: Spread) => `${r.min.toFixed(digits + 1)}-${r.max.toFixed(digits + 1)}`;
  console.log(["BENCH", what, z.median.toFixed(digits + 1), b.median.toFixed(digits + 1), ratio.toFixed(3), unit, range(z), range(b)].join("\t"));
}
