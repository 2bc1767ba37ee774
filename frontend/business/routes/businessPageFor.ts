import type { BusinessNavigation } from "../../core/contract/index.js";
import { OVERVIEW_KEY } from "../../core/stores/index.js";
import { entryPages, modulePages } from "./pageTable.js";

/** The page the route rule chose: the overview, a page of its own, a module's page, or the placeholder. */
export type BusinessPage =
  | { kind: "overview" }
  | { kind: "entry"; key: string }
  | { kind: "module"; key: string }
  | { kind: "placeholder"; moduleKey: string; label: string };

/**
 * The route rule: the overview for its key, else the page of the navigation key, else the page of
 * the module, else the placeholder of the module.
 */
export function businessPageFor(navigationKey: string, moduleKey: string, label: string): BusinessPage {
  if (navigationKey === OVERVIEW_KEY || moduleKey === OVERVIEW_KEY) return { kind: "overview" };
  if (entryPages.has(navigationKey)) return { kind: "entry", key: navigationKey };
  if (modulePages.has(moduleKey)) return { kind: "module", key: moduleKey };
  return { kind: "placeholder", moduleKey, label };
}

/**
 * The page for the key shown: the first entry with that key names its module and label; a key
 * without an entry stands for its own module, labelled "Business".
 */
export function businessPageOf(navigation: BusinessNavigation, view: string): BusinessPage {
  const entry = navigation.sections.flatMap((section) => section.entries).find((candidate) => candidate.key === view);
  return businessPageFor(view, entry?.moduleKey ?? view, entry?.label ?? "Business");
}

/** Which pages are the same page: moving between two of them keeps its tab, to another forgets it. */
export const pageIdentity = (page: BusinessPage): string =>
  page.kind === "overview" ? page.kind : page.kind === "placeholder" ? `${page.kind}:${page.moduleKey}` : `${page.kind}:${page.key}`;
