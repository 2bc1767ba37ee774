// The window's REST client: one request core, one request cache, one offline cache.
import { apiBase } from "../backend/settings.js";
import { getAccessToken } from "../backend/authClient.js";
import { createApiClient, type ApiClient } from "./apiClient.js";
import { offlineCache } from "./offlineCache.js";
import { requestCache } from "./requestCache.js";
import { createRequestCore } from "./requestCore.js";

const core = createRequestCore({ apiBase, getAccessToken, cache: requestCache });

export const { apiRequest, setApiOrganization, apiOrganization, apiGeneration } = core;
export const apiClient: ApiClient = createApiClient({ core, cache: requestCache, apiBase });
export { offlineCache, requestCache };
export { ApiError, OfflineError } from "./errors.js";
export type { ApiClient } from "./apiClient.js";
export type { HttpMethod } from "./requestCore.js";
export { clientChannel, clientVersion } from "./requestCore.js";
