import { runOperation, type Operation } from "./operation.js";
import { businessOperations, portalOperations, structureOperations } from "./operations/business.js";
import { activityOperations, calendarOperations, collaborationOperations } from "./operations/collaboration.js";
import { contactOperations, directoryOperations } from "./operations/directory.js";
import { fileOperations } from "./operations/files.js";
import { mailboxOperations, messageOperations } from "./operations/mail.js";
import { financeOperations, paymentOperations } from "./operations/payments.js";
import { recordOperations } from "./operations/records.js";
import { sessionOperations } from "./operations/session.js";
import {
  aiOperations,
  notificationOperations,
  ruleOperations,
  signatureOperations,
  supportOperations,
} from "./operations/settings.js";
import { referenceOperations, suggestionOperations, todoOperations } from "./operations/work.js";
import type { RequestCache } from "./requestCache.js";
import type { RequestCore } from "./requestCore.js";
import { createTransfers, type Transfers } from "./transfers.js";

/** Every REST operation that goes through the JSON request path, by name. */
export const operationTable = {
  ...sessionOperations,
  ...mailboxOperations,
  ...messageOperations,
  ...fileOperations,
  ...referenceOperations,
  ...todoOperations,
  ...suggestionOperations,
  ...collaborationOperations,
  ...calendarOperations,
  ...activityOperations,
  ...recordOperations,
  ...businessOperations,
  ...structureOperations,
  ...portalOperations,
  ...paymentOperations,
  ...financeOperations,
  ...contactOperations,
  ...directoryOperations,
  ...ruleOperations,
  ...signatureOperations,
  ...notificationOperations,
  ...aiOperations,
  ...supportOperations,
};

type OperationTable = typeof operationTable;
type Signature<Row> = Row extends Operation<infer Fn> ? Fn : never;

export type ApiClient = { [Name in keyof OperationTable]: Signature<OperationTable[Name]> } & Transfers;

export interface ApiClientDeps {
  core: RequestCore;
  cache: RequestCache;
  apiBase: string;
  fetch?: typeof fetch;
}

export function createApiClient({ core, cache, apiBase, fetch }: ApiClientDeps): ApiClient {
  const operations = Object.fromEntries(
    Object.entries(operationTable).map(([name, row]) => [
      name,
      (...args: unknown[]) => runOperation(row, args, core.apiRequest, cache),
    ]),
  );
  return { ...operations, ...createTransfers({ core, cache, apiBase, fetch }) } as ApiClient;
}
