/**
 * Loads the product sheet (index.ts). The page starts with the first screens' own part of it;
 * every screen that arrives later arrives with the whole sheet.
 */
export const loadProductSheet = () => import("./index.js");
