export { DRAW_MARGIN, ROW_INDEX } from "./rowWindow.js";
export { useWindowedList, type WindowedList, type WindowedListOptions } from "./useWindowedList.js";
export { WindowedRows, type RowPlace, type WindowedRowsProps } from "./WindowedRows.js";
export { WindowSpacer } from "./WindowSpacer.js";
