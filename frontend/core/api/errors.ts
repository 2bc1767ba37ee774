export type JsonObject = { [key: string]: unknown };

/** Said for a refusal of a missing right that gives no words of its own. */
export const NO_RIGHTS = "You do not have the rights for that";

/** A refusal from the server (or a failure the client reports the same way). */
export class ApiError extends Error {
  override readonly name = "ApiError";
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    readonly details?: JsonObject,
    /** True when the answer gave no message: the screen's own sentence for the write stands in. */
    readonly bare = false,
  ) {
    super(message);
  }
}

/** No answer came: the server could not be reached. */
export class OfflineError extends Error {
  override readonly name = "OfflineError";
  constructor(readonly reason?: unknown) {
    super("Zarim cannot reach the server");
  }

  get detail(): string {
    if (this.reason instanceof Error) return this.reason.message;
    if (this.reason === undefined) return "no response";
    return String(this.reason);
  }
}

const isObject = (value: unknown): value is JsonObject =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The `ApiError` for a refused answer's status and parsed body (null when empty or not JSON). */
export function apiErrorFrom(status: number, body: unknown): ApiError {
  const error = isObject(body) && isObject(body.error) ? body.error : {};
  const code = typeof error.code === "string" ? error.code : "INTERNAL";
  const given = typeof error.message === "string" && error.message !== "" ? error.message : null;
  // A bare 403 still says what went wrong: a right is missing.
  const message = given ?? (status === 403 ? NO_RIGHTS : "Something went wrong");
  return new ApiError(status, code, message, isObject(error.details) ? error.details : undefined, given === null && status !== 403);
}
