export { DuplicateCodeBanner } from "./DuplicateCodeBanner.js";
export { MergeReferenceDialog, type MergeReferenceDialogProps } from "./MergeReferenceDialog.js";
export { MergeUndoBar, type MergeUndoBarProps } from "./MergeUndoBar.js";
export { SplitReferenceDialog, type SplitReferenceDialogProps } from "./SplitReferenceDialog.js";
