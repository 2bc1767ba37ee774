/** The people list, loaded the first time it is shown. */
export const loadContactsView = () => import("./ContactsView.js");
export { DirectoryPage } from "./DirectoryPage.js";
export { DirectoryView } from "./DirectoryView.js";
