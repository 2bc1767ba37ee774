// The session's services that the first screen does not need; loaded on first use.
export { apiClient, setApiOrganization } from "../api/index.js";
export { authEmailFor, getAuthClient } from "../backend/index.js";
