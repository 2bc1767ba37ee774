// The application bar's notification centre.
export { NotificationCentre } from "./NotificationCentre.js";
