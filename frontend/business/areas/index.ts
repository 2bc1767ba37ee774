export { AreasPage } from "./AreasPage.js";
