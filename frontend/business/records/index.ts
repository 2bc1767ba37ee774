// Business records: lists of a type or a preset, one record's detail, the review queue, the
// editor of record types and the spreadsheet import.
export { ObjectRecordsPage } from "./list/ObjectRecordsPage.js";
export { RecordsPage } from "./list/RecordsPage.js";
export { TypeRecordsTab } from "./list/TypeRecordsTab.js";
export { RecordDetail } from "./detail/RecordDetail.js";
export { ReviewQueue } from "./review/ReviewQueue.js";
export { ObjectsEditor } from "./objects/ObjectsEditor.js";
export { ImportWizard } from "./import/ImportWizard.js";
