// The figures every benchmark prints: min, median and max of Zarim and of its baseline, measured
// in the same run, and one machine-readable line per figure for bench/run's table.

export interface Spread {
  min: number;
  median: number;
  max: number;
}

export function spread(samples: number[]): Spread {
  const sorted = [...samples].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  const median = sorted.length % 2 ? sorted[middle] : ((sorted[middle - 1] ?? NaN) + (sorted[middle] ?? NaN)) / 2;
  return { min: sorted[0] ?? NaN, median: median ?? NaN, max: sorted[sorted.length - 1] ?? NaN };
}

const shown = (value: number) => (Math.abs(value) >= 100 ? value.toFixed(0) : value.toPrecision(3));
const triple = ({ min, median, max }: Spread) => `${shown(min)} / ${shown(median)} / ${shown(max)}`;

/** Prints one figure, human-readable and as `BENCH\twhat\tzarim\tbaseline\tratio\tunit`. */
export function report(what: string, unit: string, zarim: number[], baseline: number[]): void {
  const ours = spread(zarim);
  const base = spread(baseline);
  const ratio = ours.median / base.median;
  console.log(`${what}: Zarim ${triple(ours)} ${unit}, baseline ${triple(base)} ${unit} (min / median / max), ×${ratio.toFixed(2)}`);
  console.log(["BENCH", what, ours.median, base.median, Number(ratio.toFixed(3)), unit].join("\t"));
}
