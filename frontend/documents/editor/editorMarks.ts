import type { IconName } from "../../styles/icons/iconSet.js";
import { boxAtClick, type PageBox } from "../boxes/pageBox.js";
import { britishToday } from "../generator/generatorForm.js";

export type MarkTool = "text" | "check" | "date" | "signature" | "image";
export type EditorTool = "select" | MarkTool;
export type MarkAlign = "left" | "center" | "right";

/** One thing stamped onto a page: where it is, what it prints and how. */
export interface PageMark extends PageBox {
  id: string;
  /** "X" for a tick, the date for a date, typed text for text and signature; empty for a logo box. */
  text: string;
  /** Points, 6 to 48. */
  size: number;
  align: MarkAlign;
  tool: MarkTool;
  /** The stored image a logo box prints; null while it has none. */
  imageFileId: string | null;
}

interface MarkStart {
  width: number;
  height: number;
  text: (now: Date) => string;
  size: number;
  align: MarkAlign;
}

export interface ToolDefaults {
  tool: EditorTool;
  label: string;
  icon: IconName;
  hint: string;
  /** What a click on the page stamps; nothing for Select. */
  adds: MarkStart | null;
}

const blank = () => "";

/** The toolbar's tools in their order, with the mark each one stamps. */
export const MARK_DEFAULTS: readonly ToolDefaults[] = [
  { tool: "select", label: "Select", icon: "cursor", hint: "Click a box on the page to fill it in", adds: null },
  { tool: "text", label: "Text", icon: "type", hint: "Click the page to type anywhere", adds: { width: 0.3, height: 0.028, text: blank, size: 12, align: "left" } },
  { tool: "check", label: "Tick", icon: "checkSquare", hint: "Click the page to add a tick", adds: { width: 0.03, height: 0.022, text: () => "X", size: 16, align: "center" } },
  { tool: "date", label: "Date", icon: "calendar", hint: "Click the page to stamp today's date", adds: { width: 0.16, height: 0.026, text: britishToday, size: 12, align: "left" } },
  { tool: "signature", label: "Sign", icon: "pen", hint: "Click the page to sign it", adds: { width: 0.26, height: 0.045, text: blank, size: 20, align: "left" } },
  { tool: "image", label: "Logo box", icon: "file", hint: "Click the page to place the logo box", adds: { width: 0.2, height: 0.07, text: blank, size: 12, align: "left" } },
];

export const MIN_MARK_SIZE = 6;
export const MAX_MARK_SIZE = 48;

/** Text and signature marks are typed into as soon as they are placed. */
export const typedAtOnce = (tool: MarkTool): boolean => tool === "text" || tool === "signature";

/** The mark a tool stamps, centred on a click given in fractions of the page element. */
export function placedMark(tool: EditorTool, click: { x: number; y: number }, page: number, id: string, now = new Date()): PageMark | null {
  const adds = MARK_DEFAULTS.find((t) => t.tool === tool)?.adds;
  if (!adds || tool === "select") return null;
  return {
    id,
    page,
    ...boxAtClick(click, { width: adds.width, height: adds.height }),
    text: adds.text(now),
    size: adds.size,
    align: adds.align,
    tool,
    imageFileId: null,
  };
}

/** The marks with a new one: a logo box takes the place of the one already placed, wherever it was. */
export function withMark(marks: readonly PageMark[], mark: PageMark): PageMark[] {
  return mark.tool === "image" ? [...marks.filter((m) => m.tool !== "image"), mark] : [...marks, mark];
}

/** The marks once typing into `id` ends: a mark left blank is gone. */
export function afterTyping(marks: readonly PageMark[], id: string): PageMark[] {
  return marks.filter((m) => m.id !== id || m.tool === "image" || m.text.trim() !== "");
}

export const smallerMark = (size: number): number => Math.max(MIN_MARK_SIZE, size - 1);
export const biggerMark = (size: number): number => Math.min(MAX_MARK_SIZE, size + 1);

/** The name a made PDF is saved or sent under: ".pdf" added unless it already ends so, in any case. */
export const pdfFileName = (name: string): string => (/\.pdf$/i.test(name) ? name : `${name}.pdf`);
