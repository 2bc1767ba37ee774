import { StateCard } from "../../shell/StateCards.js";

/** Holds the place of a Business page this build does not have yet, inside the page area. */
export function PageToCome({ title, onBack }: { title: string; onBack?: () => void }) {
  const back = onBack && (
    <button type="button" className="btn btn-secondary" onClick={onBack}>
      Back to Business
    </button>
  );
  return (
    <section className="pane business-pane" aria-label={title}>
      <StateCard icon="info" tone="info" title={title} body="This screen is not part of this build yet." action={back} />
    </section>
  );
}
