// What the benchmark pages share: the files they open and the wait for a first page's ink.

export const BENCH_FILE = "/bench.pdf";

/** The stored form's id, which the bench's server answers for with the address of `BENCH_FORM`. */
export const BENCH_FORM_ID = "bench-form";
export const BENCH_FORM = "/form.pdf";

/**
 * Whether the pixels hold both the page's white and the text's dark: a canvas not yet drawn is
 * all transparent or all black, and so holds neither.
 */
function showsText(pixels: Uint8ClampedArray): boolean {
  let white = false;
  let dark = false;
  for (let index = 0; index < pixels.length && !(white && dark); index += 4) {
    const [red = 0, green = 0, blue = 0, alpha = 0] = pixels.subarray(index, index + 4);
    if (alpha < 250) continue;
    if (red > 240 && green > 240 && blue > 240) white = true;
    else if (red < 128 && green < 128 && blue < 128) dark = true;
  }
  return white && dark;
}

/** Resolves on the first frame in which the canvas `find` gives shows text in its top eighth. */
export function inked(find: () => HTMLCanvasElement | null): Promise<void> {
  return new Promise((resolve) => {
    const look = () => {
      const canvas = find();
      const context = canvas && canvas.width > 0 ? canvas.getContext("2d") : null;
      const pixels = context?.getImageData(0, 0, canvas?.width ?? 0, Math.ceil((canvas?.height ?? 0) / 8)).data;
      if (pixels && showsText(pixels)) resolve();
      else requestAnimationFrame(look);
    };
    look();
  });
}

/** The page's opening, timed from the call to page 1's ink, in ms; `close` ends it. */
export interface BenchOpening {
  open: () => Promise<number>;
  close: () => Promise<void>;
}

declare global {
  interface Window {
    benchOpening?: BenchOpening;
  }
}
