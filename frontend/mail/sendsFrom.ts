import type { Mailbox } from "../core/contract/index.js";

/** Whether the signed-in member may send from the mailbox: reading it alone is not enough. */
export const sendsFrom = (mailbox: Mailbox) => mailbox.level !== "READ" && mailbox.level !== "NONE";
