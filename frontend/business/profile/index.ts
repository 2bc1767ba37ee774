export { BusinessProfilePage } from "./BusinessProfilePage.js";
