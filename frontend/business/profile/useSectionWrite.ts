import type { ApiClient } from "../../core/api/index.js";
import { errorText } from "../../core/errorText.js";
import { useWrite } from "../../shell/useWrite.js";

/**
 * The write of one profile section: one at a time, clearing the page's notice line as it starts
 * and putting its failure there. The page reads the profile again once the write has changed it.
 */
export function useSectionWrite<K = true>(onNotice: (text: string | null) => void) {
  const write = useWrite<K>();
  const run = <T>(mark: K, work: (api: ApiClient) => Promise<T>, fallback: string) =>
    write.run(mark, (api) => {
      onNotice(null);
      return work(api).catch((failure: unknown) => {
        onNotice(errorText(failure, fallback));
        throw failure;
      });
    });
  return { running: write.running, run };
}
