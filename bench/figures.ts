// How every benchmark reports a figure: min/median/max of Zarim and of its baseline over the
// same interleaved rounds, the ratio of the medians, and one machine-readable line for bench/run.

export interface Spread {
  min: number;
  median: number;
  max: number;
}

export function spread(values: readonly number[]): Spread {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (index: number) => sorted[index] ?? Number.NaN;
  const middle = sorted.length >> 1;
  const median = sorted.length % 2 ? at(middle) : (at(middle - 1) + at(middle)) / 2;
  return { min: at(0), median, max: at(sorted.length - 1) };
}

const shown = ({ min, median, max }: Spread, digits: number) =>
  `${min.toFixed(digits)}/${median.toFixed(digits)}/${max.toFixed(digits)}`;

/** Prints the figure for people, then its `BENCH` line; gives the ratio of the medians. */
export function report(what: string, zarim: readonly number[], baseline: readonly number[], unit: string, digits = 3): number {
  const [ours, theirs] = [spread(zarim), spread(baseline)];
  const ratio = ours.median / theirs.median;
  console.log(
    `${what}: Zarim ${shown(ours, digits)} ${unit}, baseline ${shown(theirs, digits)} ${unit} ` +
      `(min/median/max of ${zarim.length}), ratio ${ratio.toFixed(2)}`,
  );
  console.log(["BENCH", what, ours.median.toFixed(digits), theirs.median.toFixed(digits), ratio.toFixed(3), unit].join("\t"));
  return ratio;
}
