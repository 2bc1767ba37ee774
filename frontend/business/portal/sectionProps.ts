import type { PortalOverview } from "../../core/contract/index.js";

/** What the page hands each of its sections. */
export interface PortalSectionProps {
  /** The overview last received; replaced whole after every change. */
  overview: PortalOverview;
  /** Replaces the page's notice line. */
  onNotice(text: string): void;
  /** Fetches the overview again. */
  onChanged(): void;
}

export type PortalRelationship = PortalOverview["relationships"][number];
