import type { ComponentType } from "react";
import type { ReferenceDetail } from "../../core/contract/index.js";

// Where the merging, money and portal pieces of a reference mount. Each draws nothing here; the
// screen and the detail hand them what they need.

export interface MergeUndoBarSlotProps {
  mergeId: string;
  /** Forgets the merge id: the bar goes. */
  onForget: () => void;
}

export interface MergeDialogSlotProps {
  reference: ReferenceDetail;
  onClose: () => void;
  onMerged: (mergeId: string) => void;
}

export interface SplitDialogSlotProps {
  reference: ReferenceDetail;
  onClose: () => void;
}

export interface MoneyCardSlotProps {
  referenceId: string;
}

export interface PortalCardSlotProps {
  referenceId: string;
  primaryCompanyId: string | null;
}

export const DuplicateCodeBannerSlot: ComponentType = () => null;
export const MergeUndoBarSlot: ComponentType<MergeUndoBarSlotProps> = () => null;
export const MergeDialogSlot: ComponentType<MergeDialogSlotProps> = () => null;
export const SplitDialogSlot: ComponentType<SplitDialogSlotProps> = () => null;
export const MoneyCardSlot: ComponentType<MoneyCardSlotProps> = () => null;
export const PortalCardSlot: ComponentType<PortalCardSlotProps> = () => null;
