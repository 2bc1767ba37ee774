export { formatMoney, formatPlainMoney, formatWholeMoney } from "./formatMoney";
export { parseAmountMinor } from "./parseAmountMinor";
export type { Tone } from "./paymentLabels";
export {
  paymentDirectionLabel,
  paymentDueLabel,
  paymentKindLabel,
  paymentStatusLabel,
  paymentStatusTone,
  todayIsoDate,
} from "./paymentLabels";
