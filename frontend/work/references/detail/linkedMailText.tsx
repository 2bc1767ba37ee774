import { Icon } from "../../../styles/icons/Icon.js";
import type { LinkedMailRow } from "./referencePage.js";

export const subjectText = (row: Pick<LinkedMailRow, "subject">) => row.subject || "(no subject)";

/** "to" or "from", then the sender by name, else address, else "unknown". */
export const partyText = (row: Pick<LinkedMailRow, "isOutbound" | "fromName" | "fromAddress">) =>
  `${row.isOutbound ? "to" : "from"} ${row.fromName || row.fromAddress || "unknown"}`;

export function DirectionMark({ outbound }: { outbound: boolean }) {
  return (
    <span className={`linked-mail-dir ${outbound ? "is-out" : "is-in"}`} aria-hidden="true">
      <Icon name={outbound ? "send" : "mail"} size={12} />
    </span>
  );
}
