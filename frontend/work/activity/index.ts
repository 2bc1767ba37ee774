// The activity notice that the main window's mail layout mounts once.
export { ActivityNoticeModal } from "./ActivityNoticeModal.js";
