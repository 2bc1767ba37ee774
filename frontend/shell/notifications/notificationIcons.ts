import type { IconName } from "../../styles/icons/iconSet.js";

export const notificationIcons: Readonly<Record<string, IconName>> = {
  new_mail: "mail",
  todo_due: "checkSquare",
  event_soon: "calendar",
  event_invite: "users",
  event_cancelled: "x",
  event_response: "userCheck",
  request_received: "userCheck",
  chat_mention: "users",
  ai_suggestion: "sparkle",
  ai_allowance: "sparkles",
  sync_failure: "cloudOff",
  payment_assigned: "receipt",
  payment_approval: "receipt",
  payment_due: "euro",
  payment_needs_info: "alert",
  payment_paid: "check",
  payment_rejected: "x",
  payment_comment: "pen",
};

/** The icon of a notification's kind; a kind without one of its own gets the bell. */
export const notificationIcon = (kind: string): IconName =>
  (Object.hasOwn(notificationIcons, kind) && notificationIcons[kind]) || "bell";
