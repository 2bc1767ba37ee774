import type { TemplateField } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { boxAtClick } from "../boxes/pageBox.js";
import type { FoundBox } from "../finder/findTemplateBoxes.js";

export type DesignerTool = "select" | "text" | "notes" | "image";

export interface ToolDefaults {
  tool: DesignerTool;
  label: string;
  icon: IconName;
  hint: string;
  /** What a click on the page adds; nothing for Select. */
  adds: Pick<TemplateField, "kind" | "multiline" | "size"> & { width: number; height: number; label: (count: number) => string } | null;
}

/** The toolbar's tools in their order, with the box each one places. */
export const DESIGNER_TOOLS: readonly ToolDefaults[] = [
  { tool: "select", label: "Select", icon: "cursor", hint: "Move and rename the boxes", adds: null },
  {
    tool: "text",
    label: "Text box",
    icon: "type",
    hint: "A single line — a name, a date, a reference",
    adds: { kind: "TEXT", width: 0.32, height: 0.028, multiline: false, size: 11, label: (n) => `Field ${n}` },
  },
  {
    tool: "notes",
    label: "Notes box",
    icon: "file",
    hint: "Several lines that wrap",
    adds: { kind: "TEXT", width: 0.62, height: 0.09, multiline: true, size: 10, label: (n) => `Field ${n}` },
  },
  {
    tool: "image",
    label: "Logo box",
    icon: "building",
    hint: "Where a logo is dropped in",
    adds: { kind: "IMAGE", width: 0.18, height: 0.06, multiline: false, size: 11, label: () => "Logo" },
  },
];

/** The box a tool places, centred on a click given in fractions of the page element. */
export function placedBox(tool: DesignerTool, click: { x: number; y: number }, page: number, existing: number, now = Date.now()): TemplateField | null {
  const adds = DESIGNER_TOOLS.find((t) => t.tool === tool)?.adds;
  if (!adds) return null;
  const count = existing + 1;
  return {
    key: `field_${now.toString(36)}_${count}`,
    label: adds.label(count),
    kind: adds.kind,
    rect: { page, ...boxAtClick(click, { width: adds.width, height: adds.height }) },
    size: adds.size,
    align: "left",
    multiline: adds.multiline,
    required: false,
    presetGroup: null,
  };
}

const NEAR = 0.02;

/** Found boxes whose top left corner is not already taken by a box on the same page. */
export function notPlacedYet(found: readonly FoundBox[], boxes: readonly TemplateField[]): FoundBox[] {
  return found.filter(
    (f) => !boxes.some((b) => b.rect?.page === f.rect.page && Math.abs(b.rect.x - f.rect.x) < NEAR && Math.abs(b.rect.y - f.rect.y) < NEAR),
  );
}

/** What the finder tells about a box that a template does not keep. */
const FINDER_ONLY = new Set(["from", "labelled", "currentText"]);

/** A found box as a template box: the name given (or the found label), its wording as its start. */
export function acceptedBox(found: FoundBox, name: string): TemplateField {
  const { currentText } = found;
  const box = Object.fromEntries(Object.entries(found).filter(([member]) => !FINDER_ONLY.has(member))) as Omit<FoundBox, "from" | "labelled" | "currentText">;
  const label = name.trim() || found.label;
  // The finder never asks for a value; a found box starts as not required.
  const accepted = { ...box, label, required: false };
  return currentText === undefined ? accepted : { ...accepted, defaultValue: currentText };
}

/** Why the template cannot be saved yet, and the box to select for it. */
export function saveProblem(name: string, boxes: readonly TemplateField[]): { message: string; select?: string } | null {
  if (name.trim() === "") return { message: "Give the template a name" };
  if (boxes.length === 0) return { message: "Place at least one box, so there is something to fill in" };
  const unnamed = boxes.find((box) => box.label.trim() === "");
  return unnamed ? { message: "Every box needs a label — it is what people filling this in will read", select: unnamed.key } : null;
}

/** The distinct group names in the order first met. */
export const groupNames = (boxes: readonly TemplateField[]): string[] => [...new Set(boxes.flatMap((box) => (box.presetGroup ? [box.presetGroup] : [])))];

export const templateNameFrom = (filename: string): string => filename.replace(/\.pdf$/i, "");

export const smaller = (size: number): number => Math.max(5, size - 1);
export const larger = (size: number): number => Math.min(48, size + 1);
