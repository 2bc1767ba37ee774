import type { SupportModalComponent } from "../../shell/appBar/index.js";

/** Fetches the support dialog the application bar's help button opens, in either workspace. */
export const loadSupportModal = (): Promise<SupportModalComponent> => import("../../settings/index.js").then((m) => m.SupportModal);
