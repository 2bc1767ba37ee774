import { isRead, readKeys, runOperation, type Operation, type OperationRow } from "./operation.js";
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

// Development builds and tests say which operation answered outside its schema; the product
// reads what it is given as the screens allow and never refuses an answer for its shape.
// The stand-in reads this table outside the front-end's build, where there is no build mode.
const buildMode = (import.meta as { env?: { DEV?: boolean; MODE?: string } }).env;
const checksAnswers = buildMode?.DEV === true || buildMode?.MODE === "test";

function checkedAnswer(name: string, row: OperationRow, answer: Promise<unknown>): Promise<unknown> {
  if (!checksAnswers || !row.answer || !isRead(row)) return answer;
  const schema = row.answer;
  return answer.then((value) => {
    const parsed = schema.safeParse(value);
    if (!parsed.success) console.warn(`The answer of ${name} does not match its schema`, parsed.error.issues.slice(0, 5));
    return value;
  });
}

export function createApiClient({ core, cache, apiBase, fetch }: ApiClientDeps): ApiClient {
  const operations = Object.fromEntries(
    Object.entries(operationTable).map(([name, row]: [string, OperationRow]) => [
      name,
      (...args: unknown[]) => checkedAnswer(name, row, runOperation(row, args, core.apiRequest, cache)),
    ]),
  );
  return { ...operations, ...createTransfers({ core, cache, apiBase, fetch }) } as ApiClient;
}

/**
 * The client as a screen's read sees it: every call goes through to `client` at call time, and
 * the key of each read it makes is handed to `seen`, so that the screen knows what it read.
 */
export function recordingClient(client: ApiClient, seen: (key: string) => void): ApiClient {
  const rows: Readonly<Record<string, OperationRow>> = operationTable;
  return new Proxy(client, {
    get(target, name, receiver) {
      const value: unknown = Reflect.get(target, name, receiver);
      const row = typeof name === "string" ? rows[name] : undefined;
      if (typeof value !== "function" || !row || !isRead(row)) return value;
      return (...args: unknown[]) => {
        readKeys(row, args).forEach(seen);
        return (value as (...a: unknown[]) => unknown).apply(target, args);
      };
    },
  });
}
