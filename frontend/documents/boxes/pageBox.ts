/** A place on a PDF page: a 1-based page and a rectangle in fractions of that page, top-down. */
export interface PageBox {
  page: number;
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The rectangle of a page box without its page. */
export type BoxRect = Omit<PageBox, "page">;

/** A rectangle in points in the PDF's own coordinates: origin lower left, y upwards. */
export interface PdfRect {
  left: number;
  bottom: number;
  width: number;
  height: number;
}

/** A rectangle in points measured from the page's top edge. */
export interface PointRect {
  x: number;
  yTop: number;
  width: number;
  height: number;
}

export interface PageSize {
  width: number;
  height: number;
}

/** `value` held between `low` and `high`; when `high` lies below `low`, `low` wins. */
export const clamp = (value: number, low: number, high: number): number => Math.min(Math.max(value, low), Math.max(low, high));

/** Where a box of `extent` starts so that it stays on the page: the drop clamp of new boxes. */
export const clampToPage = (value: number, extent: number): number => clamp(value, 0, 1 - extent);

/** A new box of the given size centred on a click, the click in fractions of the page element. */
export function boxAtClick(click: { x: number; y: number }, size: { width: number; height: number }): BoxRect {
  return {
    x: clampToPage(click.x - size.width / 2, size.width),
    y: clampToPage(click.y - size.height / 2, size.height),
    width: size.width,
    height: size.height,
  };
}

/** The box in the PDF's own coordinates of a page `size` points large. */
export function toPdfRect(box: BoxRect, size: PageSize): PdfRect {
  const height = box.height * size.height;
  const top = size.height - box.y * size.height;
  return { left: box.x * size.width, bottom: top - height, width: box.width * size.width, height };
}

/** The box in points measured from the page's top edge. */
export function toPointRect(box: BoxRect, size: PageSize): PointRect {
  return { x: box.x * size.width, yTop: box.y * size.height, width: box.width * size.width, height: box.height * size.height };
}

/** A rectangle measured from the page's top edge, as fractions of the page. */
export function fromPointRect(rect: PointRect, size: PageSize): BoxRect {
  return { x: rect.x / size.width, y: rect.yTop / size.height, width: rect.width / size.width, height: rect.height / size.height };
}

/** A rectangle in the PDF's own coordinates, as fractions of the page. */
export function fromPdfRect(rect: PdfRect, size: PageSize): BoxRect {
  return {
    x: rect.left / size.width,
    y: (size.height - rect.bottom - rect.height) / size.height,
    width: rect.width / size.width,
    height: rect.height / size.height,
  };
}

/** The CSS placement of a box inside the element that holds its rendered page. */
export function boxStyle(box: BoxRect): { left: string; top: string; width: string; height: string } {
  const percent = (value: number) => `${value * 100}%`;
  return { left: percent(box.x), top: percent(box.y), width: percent(box.width), height: percent(box.height) };
}
