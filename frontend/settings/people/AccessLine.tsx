import type { ReactNode } from "react";

/** One line of an access list: a mark (dot or face), a name over a small detail, and its control. */
export function AccessLine(props: { mark: ReactNode; name: ReactNode; detail: ReactNode; children: ReactNode }) {
  return (
    <li>
      <span className="set-access-name">
        {props.mark}
        <div>
          <strong>{props.name}</strong>
          <span className="muted small">{props.detail}</span>
        </div>
      </span>
      {props.children}
    </li>
  );
}
