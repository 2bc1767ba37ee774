export { apiBase, backendUrl, clientPortalDomain, signInEmailDomain } from "./settings.js";
export { fetchClientConfig } from "./clientConfig.js";
export type { ClientConfig } from "./clientConfig.js";
export { authEmailFor, getAccessToken, getAuthClient, getAuthSession } from "./authClient.js";
export type { AuthClient } from "./authPlatform.js";
