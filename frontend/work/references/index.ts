// The references screen: the list of references and the detail of the open one.
export { ReferencesView } from "./ReferencesView.js";
export { ReferenceDetailView } from "./detail/ReferenceDetailView.js";
export { ReferenceStateChip } from "./ReferenceChips.js";
export { referenceIcon, referenceTone } from "./referenceLook.js";
