import type { PageSize, PointRect } from "../boxes/pageBox.js";
import type { PageRenderer } from "./finderPage.js";

/** The background colour (#rrggbb) under a rectangle of the page, in points. */
export type MaskSampler = (rect: PointRect) => string;

/** Red, green and blue of the pixel at (x, y) of a canvas `width` × `height` pixels. */
export interface PixelSource {
  width: number;
  height: number;
  rgb: (x: number, y: number) => readonly [number, number, number];
}

const white: MaskSampler = () => "#ffffff";
const hex = (value: number) => value.toString(16).padStart(2, "0");

/** The most frequent of six samples inside `rect` (inset by 2 pixels), taken at `scale`. */
export function sampleBackground(pixels: PixelSource, scale: number, rect: PointRect): string {
  const left = rect.x * scale + 2;
  const top = rect.yTop * scale + 2;
  const right = (rect.x + rect.width) * scale - 2;
  const bottom = (rect.yTop + rect.height) * scale - 2;
  const middle = (top + bottom) / 2;
  const points = [[left, top], [right, top], [left, bottom], [right, bottom], [left, middle], [right, middle]] as const;
  const pixel = (value: number, extent: number) => Math.round(Math.min(Math.max(value, 0), extent - 1));
  const counts = new Map<string, number>();
  let winner = "#ffffff";
  let best = 0;
  for (const [x, y] of points) {
    const [r, g, b] = pixels.rgb(pixel(x, pixels.width), pixel(y, pixels.height));
    const colour = `#${hex(r)}${hex(g)}${hex(b)}`;
    const count = (counts.get(colour) ?? 0) + 1;
    counts.set(colour, count);
    if (count > best) {
      winner = colour;
      best = count;
    }
  }
  return winner;
}

/**
 * Renders the page once, at most 700 pixels wide, and samples box backgrounds from it. It never
 * fails: without a canvas, or when the rendering fails, every box is white.
 */
export async function makeMaskSampler(size: PageSize, render: PageRenderer): Promise<MaskSampler> {
  const scale = Math.min(1, 700 / size.width);
  const canvas = document.createElement("canvas");
  canvas.width = Math.max(1, Math.floor(size.width * scale));
  canvas.height = Math.max(1, Math.floor(size.height * scale));
  const context = canvas.getContext("2d", { willReadFrequently: true });
  if (!context) return white;
  try {
    context.fillStyle = "#ffffff";
    context.fillRect(0, 0, canvas.width, canvas.height);
    await render(context, scale);
  } catch {
    return white;
  }
  const pixels: PixelSource = {
    width: canvas.width,
    height: canvas.height,
    rgb: (x, y) => {
      const [r = 255, g = 255, b = 255] = context.getImageData(x, y, 1, 1).data;
      return [r, g, b];
    },
  };
  return (rect) => sampleBackground(pixels, scale, rect);
}
