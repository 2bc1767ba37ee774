import { useState } from "react";
import { errorText } from "../../core/errorText.js";
import { installUpdate } from "../../core/update/index.js";

/** The install as the update screens run it: its progress, and its failure as a text to show. */
export function useUpdateInstall() {
  const [installing, setInstalling] = useState(false);
  const [progress, setProgress] = useState<number | null>(null);
  const [error, setError] = useState<string | null>(null);

  async function install() {
    setInstalling(true);
    setError(null);
    try {
      await installUpdate(setProgress);
    } catch (failure) {
      setError(errorText(failure, "That update did not install"));
    } finally {
      setInstalling(false);
    }
  }

  return { installing, progress, error, install };
}
