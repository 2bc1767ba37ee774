export { RegistersPage } from "./RegistersPage.js";
