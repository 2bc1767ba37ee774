import type { OverviewTile } from "../../core/contract/index.js";
import { formatWholeMoney } from "../../core/money/index.js";

/** A tile's figure as text: money in whole units of its currency (euros without one), counts grouped. */
export const tileValue = (tile: Pick<OverviewTile, "kind" | "value" | "currency">): string =>
  tile.kind === "money" ? formatWholeMoney(tile.value, tile.currency ?? "EUR") : new Intl.NumberFormat().format(tile.value);
