// The reader: the open message with its thread, and the text rules other mail screens share.
export { ReaderPane } from "./ReaderPane.js";
export { ThreadTimeline, useExpandedRows } from "./ThreadTimeline.js";
export type { ExpandedRows, ThreadTimelineProps } from "./ThreadTimeline.js";
export { replySubject } from "./replySubject.js";
export { linkifyText } from "./linkifyText.js";
export type { TextPiece } from "./linkifyText.js";
export { bodyLinkHandler, mailtoPrefill } from "./bodyLinks.js";
export { htmlToText } from "./htmlToText.js";
export { forwardPrefill, replyAllPrefill, replyPrefill } from "./messageParts.js";
