/** The failure text the stores put into their error fields. */
export function errorText(failure: unknown): string {
  return failure instanceof Error ? failure.message : "Something went wrong";
}
