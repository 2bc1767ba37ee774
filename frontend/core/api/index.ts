// The window's REST client: one request core, one request cache, one offline cache.
import { apiBase } from "../backend/settings.js";
import { getAccessToken } from "../backend/authClient.js";
import { createApiClient, type ApiClient } from "./apiClient.js";
import { OfflineError } from "./errors.js";
import { offlineCache } from "./offlineCache.js";
import { requestCache } from "./requestCache.js";
import { createRequestCore } from "./requestCore.js";

// Without the backend's configuration there is no auth client and no request can go out:
// the server counts as unreachable.
const tokenOrOffline = () =>
  getAccessToken().catch((failure: unknown) => {
    throw new OfflineError(failure);
  });

const core = createRequestCore({ apiBase, getAccessToken: tokenOrOffline, cache: requestCache });

export const { apiRequest, setApiOrganization, apiOrganization, apiGeneration } = core;
export const apiClient: ApiClient = createApiClient({ core, cache: requestCache, apiBase });
export { offlineCache, requestCache };
export { ApiError, OfflineError } from "./errors.js";
export type { ApiClient } from "./apiClient.js";
export type { HttpMethod } from "./requestCore.js";
export { clientChannel, clientVersion } from "./requestCore.js";
export type { CodeProposal } from "./operations/work.js";
export type { FinanceConfirmRequest } from "./operations/payments.js";
export { announceChanges, onChanges, touches } from "./changes.js";
export { recordingClient } from "./apiClient.js";
