export { ContactsView } from "./ContactsView.js";
export { DirectoryPage } from "./DirectoryPage.js";
export { DirectoryView } from "./DirectoryView.js";
