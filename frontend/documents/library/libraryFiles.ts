import { useRef } from "react";
import { apiClient } from "../../core/api/index.js";
import type { StoredFile } from "../../core/contract/index.js";
import { isFresh, type HeldAddress } from "./libraryRules.js";

/** A stored file by its id in the whole library, searched or filtered or not; null when it is gone. */
export const storedFileById = (fileId: string): Promise<StoredFile | null> =>
  apiClient.files().then(
    (answer) => answer.files?.find((file) => file.id === fileId) ?? null,
    () => null,
  );

/**
 * The download addresses of the files the pointer rests on, fetched ahead so that a drag that
 * starts at once can carry one. Addresses expire within minutes, so one held longer is fetched again.
 */
export function useHeldAddresses() {
  const addresses = useRef(new Map<string, HeldAddress>());
  const prefetch = (file: StoredFile) => {
    if (isFresh(addresses.current.get(file.id), Date.now())) return;
    apiClient.fileUrl(file.id).then(
      ({ url }) => addresses.current.set(file.id, { url, fetchedAt: Date.now() }),
      () => undefined,
    );
  };
  const held = (file: StoredFile) => {
    const address = addresses.current.get(file.id);
    return isFresh(address, Date.now()) ? address.url : null;
  };
  return { prefetch, held };
}
