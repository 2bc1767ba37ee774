export { BusinessOverviewPage } from "./BusinessOverviewPage.js";
