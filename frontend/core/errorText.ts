/** The failure text the stores and screens show: the failure's own message, else the fallback. */
export function errorText(failure: unknown, fallback = "Something went wrong"): string {
  return failure instanceof Error && failure.message !== "" ? failure.message : fallback;
}
