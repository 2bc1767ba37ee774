import type { ApiClient } from "../../core/api/index.js";
import type { AiPolicy, AllowanceRequest, Mailbox, OrganizationAllowance, Rule } from "../../core/contract/index.js";

/** Everything the AI page shows, read together; a part that failed is empty and `failed` says so. */
export interface AiSettingsData {
  policy: AiPolicy | null;
  allowance: OrganizationAllowance | null;
  mailboxes: Mailbox[];
  rules: Rule[];
  requests: AllowanceRequest[];
  failed: boolean;
}

/** The five reads at once; the open requests only for those who may decide them. */
export async function readAiSettings(api: ApiClient, canDecide: boolean): Promise<AiSettingsData> {
  const [policy, allowance, mailboxes, rules, requests] = await Promise.allSettled([
    api.aiPolicy(),
    api.organizationAllowance(),
    api.mailboxes(),
    api.rules(),
    canDecide ? api.allowanceRequests() : Promise.resolve([]),
  ]);
  const value = <T, E>(answer: PromiseSettledResult<T>, empty: E): T | E => (answer.status === "fulfilled" ? answer.value : empty);
  return {
    policy: value(policy, null),
    allowance: value(allowance, null),
    mailboxes: value(mailboxes, []),
    rules: value(rules, []),
    requests: value(requests, []),
    failed: [policy, allowance, mailboxes, rules, requests].some((answer) => answer.status === "rejected"),
  };
}
