// The body of every answer outside 2xx that carries one.
import { z } from "zod";
import { JsonMap } from "./values";

export const ErrorBody = z.object({
  /** A machine code in upper case with underscores, such as `AI_ALLOWANCE_EXHAUSTED`. */
  code: z.string(),
  /** A sentence for the user. */
  message: z.string(),
  details: JsonMap.optional(),
});
export type ErrorBody = z.input<typeof ErrorBody>;

export const ErrorEnvelope = z.object({ error: ErrorBody });
export type ErrorEnvelope = z.input<typeof ErrorEnvelope>;
