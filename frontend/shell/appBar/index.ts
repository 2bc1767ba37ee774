export { AppBar } from "./AppBar.js";
export type { AppBarProps, SupportModalComponent } from "./AppBar.js";
