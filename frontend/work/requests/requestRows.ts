import type { WorkRequest, WorkRequestState } from "../../core/contract/index.js";
import { dateFormatter, formatDate } from "../../shell/dates.js";

export type RequestBox = "inbox" | "sent";

export interface RequestMove {
  label: string;
  state: Exclude<WorkRequestState, "PENDING">;
  danger: boolean;
}

const start: RequestMove = { label: "Start", state: "IN_PROGRESS", danger: false };
const done: RequestMove = { label: "Done", state: "DONE", danger: false };
const decline: RequestMove = { label: "Decline", state: "DECLINED", danger: true };
const withdraw: RequestMove = { label: "Withdraw", state: "CANCELLED", danger: true };

export const isOpenRequest = (state: WorkRequestState) => state === "PENDING" || state === "IN_PROGRESS";

const stateLabels = new Map<string, string>([
  ["PENDING", "pending"],
  ["IN_PROGRESS", "in progress"],
  ["DONE", "done"],
  ["DECLINED", "declined"],
  ["CANCELLED", "cancelled"],
]);

/** A request's state as the member reads it; one this client does not know, in plain words. */
export const requestStateLabel = (state: string): string => stateLabels.get(state) ?? state.replaceAll("_", " ").toLowerCase();

/** What the member may do with a request in a box; the server has the last word. */
export function requestMoves(box: RequestBox, state: WorkRequestState): RequestMove[] {
  if (!isOpenRequest(state)) return [];
  if (box === "sent") return [withdraw];
  return state === "PENDING" ? [start, done, decline] : [done, decline];
}

// The composer sends a picked day as its midnight in UTC; such a moment names that day in every zone.
const UTC_MIDNIGHT = /T00:00(?::00(?:\.0+)?)?Z$/;

/** A due moment as a day in the user's locale. */
export function dueDayText(dueAt: string): string {
  if (!UTC_MIDNIGHT.test(dueAt)) return formatDate(dueAt);
  return dateFormatter({ year: "numeric", month: "short", day: "numeric", timeZone: "UTC" }).format(new Date(dueAt));
}

/** Who asked (in the inbox) or who was asked (in sent), then the due day when there is one. */
export function requestLine(box: RequestBox, request: WorkRequest): string {
  let who: string;
  if (box === "sent") who = `to ${request.recipient?.name || "—"}`;
  else if (request.origin === "PORTAL") who = `from ${request.portalAccountName || "a client"} · Client portal`;
  else who = `from ${request.sender?.name || "—"}`;
  return request.dueAt ? `${who} · due ${dueDayText(request.dueAt)}` : who;
}

/** The day picked in a date input as the moment the server is sent: that day's midnight in UTC. */
export const dueAtOfDay = (day: string): string | null => (day ? `${day}T00:00:00.000Z` : null);
