export { ReferencePortalPanel, type ReferencePortalPanelProps } from "./ReferencePortalPanel.js";
