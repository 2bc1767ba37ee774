import { z } from "zod";
import { Confidence, Count, Uuid } from "./values";

// What the workspace's AI and storage settings read besides the policy: open requests for more
// allowance, what the AI cost and how its suggestions were received, and how much room is used.

/** An open request for more allowance, in the order received. */
export const AllowanceRequest = z.object({
  id: Uuid,
  membershipId: Uuid,
  /** The requester's name, when the server adds it. */
  displayName: z.string().optional(),
  requestedCredits: Count,
  reason: z.string().nullable(),
});
export type AllowanceRequest = z.input<typeof AllowanceRequest>;

/** The body of `requestAllowance`: whole credits. */
export const RequestAllowanceRequest = z.object({ credits: z.int().min(1).max(100_000), reason: z.string().max(500).nullish() });
export type RequestAllowanceRequest = z.input<typeof RequestAllowanceRequest>;

/**
 * The provider's cost over the last 30 days. Its totals come as `totalCostUsd` and `totalCredits`,
 * or as one `totals` record, or both; a reader takes the two fields first and `totals` after them.
 */
export const AiUsage = z.object({
  /** US dollars. */
  totalCostUsd: z.number().min(0).optional(),
  totalCredits: Count.optional(),
  totals: z.looseObject({ costUsd: z.number().min(0).optional(), credits: Count.optional() }).optional(),
  byAction: z.array(z.object({ action: z.string(), calls: Count, cacheHits: Count, credits: Count, costUsd: z.number().min(0) })),
});
export type AiUsage = z.input<typeof AiUsage>;

/** How the AI's suggestions were received, per kind; a blind accept came within two seconds of showing. */
export const AiQuality = z.object({
  byKind: z.array(z.object({ kind: z.string(), shown: Count, accepted: Count, acceptanceRate: Confidence, blindAcceptRate: Confidence })),
});
export type AiQuality = z.input<typeof AiQuality>;

/** Documents and attachments kept against the workspace's storage limit, in bytes. */
export const FilesUsage = z.object({ used: Count, limit: Count, files: Count, overQuota: z.boolean() });
export type FilesUsage = z.input<typeof FilesUsage>;

/** Documents by extraction state, such as `PENDING` or `OCR_REQUIRED`. */
export const ExtractionSummary = z.record(z.string(), Count);
export type ExtractionSummary = z.input<typeof ExtractionSummary>;
