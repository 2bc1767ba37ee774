import { useState } from "react";
import type { DocumentTemplate, StoredFile } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useRead } from "../../shell/useRead.js";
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
  /** Whether a list has been read: one that never was is not an empty one. */
  held: boolean;
  /** Why the newest read of the list failed; the list it had stays shown. */
  loadError: string | null;
  /** Reads the list again for this search text. */
  search: (text: string) => void;
  /** Reads the list again for the search last sent. */
  reload: () => void;
}

const EMPTY: LibraryList = { files: [], counts: {}, total: 0 };

// An upload or a revision announces the stored files, which the cached list and usage stand for.
const FILES_CHANGED = ["files/"];

/**
 * The library's three reads. Each keeps only its newest answer and reads again once a write
 * changes what it shows; a failed usage or forms read shows none.
 */
export function useLibraryLoad(): LibraryLoad {
  const [submitted, setSubmitted] = useState("");
  const files = useRead((api) => api.files(submitted ? { search: submitted } : undefined), [submitted], { refreshOn: FILES_CHANGED });
  const usage = useRead((api) => api.filesUsage(), [], { failure: { empty: null }, refreshOn: FILES_CHANGED });
  const forms = useRead((api) => api.templates().then(formsOf), [], { failure: { empty: [] } });
  const answer = files.data;

  const search = (text: string) => {
    const next = text.trim();
    if (next === submitted) files.reload();
    else setSubmitted(next);
  };

  return {
    list: answer ? { files: answer.files ?? [], counts: answer.counts ?? {}, total: answer.total ?? 0 } : EMPTY,
    usage: usage.data ?? null,
    forms: forms.data ?? [],
    loading: files.loading,
    held: answer !== undefined,
    loadError: files.failed ? errorText(files.error, "Could not load your documents") : null,
    search,
    reload: files.reload,
  };
}
