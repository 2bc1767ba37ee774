import { type Family, both, tok } from "../expect";

export const payments: Family = {
  name: "payments",
  checks: [
    { sel: "#p-tile", prop: "min-width", ...both("96px") },
    { sel: "#p-tile strong", prop: "font-size", ...both("20px") },
    { sel: "#p-tile-warn", prop: "border-top-color", ...tok("--tone-orange-text") },
    // Overdue marks take the red of their theme, readable on the dark one too.
    { sel: "#p-tile-bad", prop: "border-top-color", ...tok("--tone-red-text") },
    { sel: "#p-tab-active", prop: "color", ...tok("--tone-blue-text") },
    { sel: "#p-tab-active", prop: "background-color", ...tok("--tone-blue-bg") },
    { sel: "#p-tab-active", prop: "border-top-color", ...both("rgba(0, 0, 0, 0)") },
    { sel: "#p-tab", prop: "color", ...tok("--text"), force: { "#p-tab": ["hover"] } },
    { sel: "#p-search", prop: "min-width", ...both("190px") },
    { sel: "#p-bulk", prop: "background-color", ...tok("--tone-blue-bg") },
    { sel: "#p-row-active", prop: "background-color", ...tok("--surface") },
    { sel: "#p-spacer", prop: "width", ...both("13px") },
    { sel: "#p-dir-out", prop: "color", ...tok("--tone-orange-text") },
    { sel: "#p-dir-in", prop: "background-color", ...tok("--tone-green-bg") },
    { sel: "#p-dir-in", prop: "flex-shrink", ...both("0") },
    { sel: "#p-row-line", prop: "text-overflow", ...both("ellipsis") },
    { sel: "#p-amount", prop: "font-variant-numeric", ...both("tabular-nums") },
    // Overdue due dates are text: the theme's own red, which holds its contrast on each theme's ground.
    { sel: "#p-due-bad", prop: "color", ...tok("--bad") },
    { sel: "#p-due-bad", prop: "font-weight", ...both("600") },
    { sel: "#p-due", prop: "color", ...tok("--text-muted") },
    // The detail keeps its width while the list shrinks.
    { sel: "#p-detail", prop: "width", ...both("380px") },
    { sel: "#p-detail", prop: "flex-shrink", ...both("0") },
    { sel: "#p-detail", prop: "border-left-width", ...both("1px") },
    { sel: "#p-detail-amount", prop: "font-size", ...both("22px") },
    { sel: "#p-section-title", prop: "text-transform", ...both("uppercase") },
    { sel: "#p-quote", prop: "font-style", ...both("italic") },
    { sel: "#p-quote", prop: "border-left-width", ...both("2px") },
    // Reference panel
    { sel: "#p-columns", prop: "grid-template-columns", ...both("345px 345px") },
    { sel: "#p-card-review", prop: "border-top-color", ...tok("--tone-orange-text") },
    { sel: "#p-card-review-line", prop: "color", ...tok("--tone-orange-text") },
    { sel: "#p-check-ok", prop: "color", ...tok("--tone-green-text") },
    { sel: "#p-empty", prop: "border-top-style", ...both("dashed") },
    { sel: "#p-add-amount", prop: "max-width", ...both("140px") },
    // Dialogs
    { sel: "#p-send", prop: "width", ...both("520px") },
    { sel: "#p-dest-title", prop: "text-transform", ...both("uppercase") },
    { sel: "#p-pick-active", prop: "border-top-color", ...tok("--tone-blue-text") },
    { sel: "#p-pick", prop: "border-top-color", ...tok("--border") },
    { sel: "#p-wide", prop: "flex-basis", ...both("100%") },
  ],
};
