export { formatCurrencyMoney, formatMoney, formatPlainMoney, formatWholeMoney, formatWholeMoneyList } from "./formatMoney";
export { parseAmountMinor, readAmount, readPrice, type AmountReading } from "./parseAmountMinor";
export { readDecimal, toHundredths } from "./readDecimal";
export type { Tone } from "./paymentLabels";
export {
  paymentDirectionLabel,
  paymentDueLabel,
  paymentKindLabel,
  paymentStatusLabel,
  paymentStatusTone,
  todayIsoDate,
} from "./paymentLabels";
