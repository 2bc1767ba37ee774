import type { SupportModalComponent } from "../../shell/appBar/index.js";

/** The support dialog of both workspaces' app bars, fetched the first time help is pressed. */
export const loadSupportModal = (): Promise<SupportModalComponent> => import("./SupportToCome.js").then((m) => m.SupportToCome);
