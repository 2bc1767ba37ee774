import { StateCard } from "./StateCards.js";

export const NOT_IN_THIS_BUILD = "This screen is not part of this build yet.";

/** Holds the place of a screen that this build does not have yet. */
export function ScreenToCome({ title }: { title: string }) {
  return <StateCard icon="info" tone="info" title={title} body={NOT_IN_THIS_BUILD} />;
}
