import { useState } from "react";

/** The detail page a settings page shows: starts as `focus`, follows it, and opens or closes on its own. */
export function useDetailPage(focus: string | null, detailId: string) {
  const [open, setOpen] = useState(focus === detailId);
  const [lastFocus, setLastFocus] = useState(focus);
  if (focus !== lastFocus) {
    setLastFocus(focus);
    setOpen(focus === detailId);
  }
  return { open, show: () => setOpen(true), close: () => setOpen(false) };
}
