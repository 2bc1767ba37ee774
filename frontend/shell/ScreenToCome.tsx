import { StateCard } from "./StateCards.js";

/** Holds the place of a screen that this build does not have yet. */
export function ScreenToCome({ title }: { title: string }) {
  return <StateCard icon="info" tone="info" title={title} body="This screen is not part of this build yet." />;
}
