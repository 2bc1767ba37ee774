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

const shown = (s: Spread, unit: string) => `min ${s.min.toFixed(1)}, median ${s.median.toFixed(1)}, max ${s.max.toFixed(1)} ${unit}`;

/** Prints Zarim's and the baseline's spread, the ratio of medians, and the BENCH line. */
export function report(what: string, zarim: number[], baseline: number[], unit: string): void {
  const z = spread(zarim);
  const b = spread(baseline);
  const ratio = z.median / b.median;
  console.log(`${what} (${zarim.length} and ${baseline.length} samples)`);
  console.log(`  Zarim:    ${shown(z, unit)}`);
  console.log(`  baseline: ${shown(b, unit)}`);
  console.log(`  ratio of medians ${ratio.toFixed(3)}`);
  console.log(["BENCH", what, z.median.toFixed(2), b.median.toFixed(2), ratio.toFixed(3), unit].join("\t"));
}
