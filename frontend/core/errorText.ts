import { ApiError } from "./api/errors.js";

/**
 * The failure text the stores and screens show: the failure's own message, else the fallback,
 * which also stands in for a refusal that came without words.
 */
export function errorText(failure: unknown, fallback = "Something went wrong"): string {
  if (failure instanceof ApiError && failure.bare) return fallback;
  return failure instanceof Error && failure.message !== "" ? failure.message : fallback;
}
