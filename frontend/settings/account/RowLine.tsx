import type { ReactNode } from "react";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";

/** The inside of a settings row: an icon, a bold title over a muted line, and what stands on the right. */
export function RowLine(props: { icon: IconName; title: ReactNode; line?: ReactNode; end?: ReactNode }) {
  return (
    <>
      <span className="set-row-icon">
        <Icon name={props.icon} size={15} />
      </span>
      <span className="set-row-text">
        <strong>{props.title}</strong>
        {props.line && <span className="muted small">{props.line}</span>}
      </span>
      {props.end}
    </>
  );
}
