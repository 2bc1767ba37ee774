export { CalendarView } from "./CalendarView.js";
export { MeetingDialog } from "./MeetingDialog.js";
