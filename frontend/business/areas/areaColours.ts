import type { AreaColour } from "../../core/contract/index.js";

export interface Swatch {
  name: AreaColour;
  /** The colour the swatch paints. */
  hex: string;
}

const grey: Swatch = { name: "grey", hex: "#8a8f98" };

/** The seven swatches an area may carry, in the order offered. An area stores the swatch's name. */
export const areaColours: readonly Swatch[] = [
  { name: "blue", hex: "#3b6fe0" },
  { name: "green", hex: "#2f9e62" },
  { name: "violet", hex: "#7c5cd6" },
  { name: "amber", hex: "#c9891a" },
  { name: "slate", hex: "#5f6b7d" },
  grey,
  { name: "red", hex: "#d0463b" },
];

/**
 * The swatch a stored colour stands for: by its name, or by its colour code in any letter case, so
 * that a code written elsewhere shows as the same swatch; anything else, or nothing, is grey.
 */
export function swatchOf(stored: string | null | undefined): Swatch {
  const text = (stored ?? "").trim().toLowerCase();
  return areaColours.find((swatch) => swatch.name === text || swatch.hex === text) ?? grey;
}
