import { type Family, both, tok } from "../expect";

// Counts and chips of the real reference card and row, and the reader's cell, in both themes.
export const shippedScreens: Family = {
  name: "shipped-screens",
  checks: [
    { sel: "#s-cards .reference-stats .is-live", prop: "color", ...tok("--text-1") },
    { sel: "#s-cards .reference-stats .is-live", prop: "font-weight", ...both("620") },
    { sel: "#s-cards .reference-stats .is-waiting", prop: "color", ...tok("--chip-warn-text") },
    { sel: "#s-cards .reference-card", prop: "background-color", ...tok("--bg-surface") },
    { sel: "#s-cards .reference-card-title", prop: "row-gap", ...both("5px") },
    { sel: "#s-cards .reference-card-title > .chip", prop: "align-self", ...both("flex-start") },
    { sel: "#s-cards .reference-card-title > .chip", prop: "color", ...tok("--tone-green-text") },
    { sel: "#s-rows .reference-stats .is-live", prop: "color", ...tok("--text-1") },
    { sel: "#s-rows .reference-stats", prop: "column-gap", ...both("14px") },
    { sel: "#s-reader .pane-read", prop: "background-color", ...tok("--bg-surface") },
  ],
};
