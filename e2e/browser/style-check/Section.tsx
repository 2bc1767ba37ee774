import type { ReactNode } from "react";

// A labelled block of samples on a check page.
export function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="check-section">
      <h2>{title}</h2>
      {children}
    </section>
  );
}
