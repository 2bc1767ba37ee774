import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { DocumentTemplate, StoredFile } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formsOf } from "./libraryRules.js";

export interface LibraryList {
  files: StoredFile[];
  counts: Record<string, number>;
  total: number;
}

export interface LibraryLoad {
  list: LibraryList;
  usage: { used: number; limit: number; overQuota: boolean } | null;
  forms: DocumentTemplate[];
  loading: boolean;
  /** Why the last load of the list failed; cleared by the next one that succeeds. */
  loadError: string | null;
  /** Loads again with the search text last submitted, or with `search` when given. */
  reload: (search?: string) => Promise<void>;
}

const EMPTY: LibraryList = { files: [], counts: {}, total: 0 };

/**
 * The library's three reads, run together at mount and on every reload. Only the newest load's
 * answers are applied: an older one arriving late changes nothing.
 */
export function useLibraryLoad(): LibraryLoad {
  const [list, setList] = useState<LibraryList>(EMPTY);
  const [usage, setUsage] = useState<LibraryLoad["usage"]>(null);
  const [forms, setForms] = useState<DocumentTemplate[]>([]);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const latest = useRef(0);
  const submitted = useRef("");

  // Asks for the three at once and applies the answers unless a newer load has started since.
  const fetchAll = useCallback(async () => {
    latest.current += 1;
    const mine = latest.current;
    const query = submitted.current;
    const [files, storage, templates] = await Promise.allSettled([
      apiClient.files(query ? { search: query } : undefined),
      apiClient.filesUsage(),
      apiClient.templates(),
    ]);
    if (mine !== latest.current) return;
    if (files.status === "fulfilled") {
      const answer = files.value;
      setList({ files: answer.files ?? [], counts: answer.counts ?? {}, total: answer.total ?? 0 });
      setLoadError(null);
    } else setLoadError(errorText(files.reason, "Could not load your documents"));
    setUsage(storage.status === "fulfilled" ? storage.value : null);
    setForms(templates.status === "fulfilled" ? formsOf(templates.value) : []);
    setLoading(false);
  }, []);

  const reload = useCallback(
    (search?: string) => {
      if (search !== undefined) submitted.current = search.trim();
      setLoading(true);
      return fetchAll();
    },
    [fetchAll],
  );

  // The first load: the loading flag starts set.
  useEffect(() => {
    void fetchAll();
  }, [fetchAll]);

  return { list, usage, forms, loading, loadError, reload };
}
