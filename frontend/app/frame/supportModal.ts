import type { SupportModalComponent } from "../../shell/appBar/index.js";

/** Fetches the support dialog the application bar's help button opens, in either workspace. */
export const loadSupportModal = (): Promise<SupportModalComponent> => import("./SupportToCome.js").then((m) => m.SupportToCome);
