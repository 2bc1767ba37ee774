/** The figure a `SettingsTile` shows under its label, as the user reads it. */
export const tileValue = (label: string) =>
  [...document.querySelectorAll(".set-tile")].find((tile) => tile.querySelector(".set-tile-label")?.textContent === label)?.querySelector("strong")
    ?.textContent;
