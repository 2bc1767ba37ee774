import { useSyncExternalStore } from "react";
import type { SessionBootstrap, TerminologyKey } from "../contract";

export interface Term {
  singular: string;
  plural: string;
}

/** The built-in English names of the entity kinds a workspace may rename. */
export const defaultTerms: Readonly<Record<TerminologyKey, Term>> = {
  reference: { singular: "Reference", plural: "References" },
  customer: { singular: "Customer", plural: "Customers" },
  supplier: { singular: "Supplier", plural: "Suppliers" },
  contact: { singular: "Contact", plural: "Contacts" },
  company: { singular: "Company", plural: "Companies" },
  location: { singular: "Location", plural: "Locations" },
  document: { singular: "Document", plural: "Documents" },
  request: { singular: "Request", plural: "Requests" },
  payable: { singular: "Payable", plural: "Payables" },
  receivable: { singular: "Receivable", plural: "Receivables" },
};

/** What these labels read of the session store: its state's `bootstrap`, and change notices. */
export interface SessionSource {
  getState(): { bootstrap: SessionBootstrap | null };
  subscribe(listener: () => void): () => void;
}

export interface TermOptions {
  plural?: boolean;
}

/** The workspace's own names over the built-in ones, read from the session at each call. */
export function createTermLabels(session: SessionSource) {
  function termLabel(key: string, { plural = false }: TermOptions = {}): string {
    const terminology = session.getState().bootstrap?.activeWorkspace?.terminology ?? [];
    const term: Term | undefined =
      terminology.find((entry) => entry.entityKey === key) ??
      (Object.hasOwn(defaultTerms, key) ? defaultTerms[key as TerminologyKey] : undefined);
    if (!term) return key;
    return plural ? term.plural : term.singular;
  }

  const activeOrganization = () => session.getState().bootstrap?.activeWorkspace?.organizationId ?? null;

  /** `termLabel` for a view: it re-renders when the active organisation changes. */
  function useLiveTermLabel(key: string, options?: TermOptions): string {
    useSyncExternalStore(session.subscribe, activeOrganization);
    return termLabel(key, options);
  }

  return { termLabel, liveTermLabel: useLiveTermLabel };
}
