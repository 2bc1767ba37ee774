import { useEffect } from "react";

/** Puts a write's failure text on the page's notice line each time a write fails. */
export function useFailureNotice(error: string | null, onNotice: (text: string) => void): void {
  useEffect(() => {
    if (error !== null) onNotice(error);
  }, [error, onNotice]);
}
