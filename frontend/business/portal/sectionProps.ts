import type { PortalOverview } from "../../core/contract/index.js";

/** What the page hands each of its sections. */
export interface PortalSectionProps {
  /** The overview last received; read again whole after every change. */
  overview: PortalOverview;
  /** Replaces the page's notice line. */
  onNotice(text: string): void;
}

export type PortalRelationship = PortalOverview["relationships"][number];
