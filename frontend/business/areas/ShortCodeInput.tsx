import type { InputHTMLAttributes } from "react";
import { inputLimits, SaveAreaRequest } from "../../core/contract/index.js";

const limits = inputLimits(SaveAreaRequest.shape.code);

/** A short code as typed into its field: upper case, cut at the length the service takes. */
export const shortCodeText = (typed: string): string => typed.toUpperCase().slice(0, limits.maxLength);

/** The short code of an area, which is also a department: one rule wherever it is edited. */
export function ShortCodeInput({ value, onChange, ...marks }: { value: string; onChange(code: string): void } & Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange">) {
  return <input value={value} {...marks} {...limits} onChange={(event) => onChange(shortCodeText(event.target.value))} />;
}
