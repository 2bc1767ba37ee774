import type { ReactNode } from "react";

/** A titled panel of the team overview, with an optional count and link action. */
export function TeamPanel({ title, count, action, children }: {
  title: string;
  count?: number;
  action?: { label: string; run(): void };
  children?: ReactNode;
}) {
  return (
    <section className="panel">
      <header className="panel-head">
        <h2>
          {title}
          {count !== undefined && <span className="muted small"> {count}</span>}
        </h2>
        {action && (
          <button type="button" className="link-button" onClick={action.run}>
            {action.label}
          </button>
        )}
      </header>
      {children}
    </section>
  );
}
