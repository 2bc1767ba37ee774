// Build settings: fixed when the front-end is built.

/** The hosted backend's origin: the only remote origin the content security policy admits. */
export const backendUrl = import.meta.env.VITE_BACKEND_URL ?? "https://127.0.0.1:8443";

/** The REST API base; every REST path ("/v1/session") is appended to it. */
export const apiBase = import.meta.env.VITE_API_BASE ?? `${backendUrl}/functions/v1/api`;

/** The internal domain under which the auth service knows each sign-in name as an e-mail address. */
export const signInEmailDomain = import.meta.env.VITE_SIGN_IN_EMAIL_DOMAIN ?? "users.zarim.invalid";

/** The service's domain under which every client portal gets a host name of its own. */
export const clientPortalDomain = import.meta.env.VITE_CLIENT_PORTAL_DOMAIN ?? "portal.zarim.invalid";
