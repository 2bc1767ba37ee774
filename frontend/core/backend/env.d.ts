interface ImportMetaEnv {
  readonly VITE_BACKEND_URL?: string;
  readonly VITE_API_BASE?: string;
  readonly VITE_SIGN_IN_EMAIL_DOMAIN?: string;
  readonly VITE_CLIENT_PORTAL_DOMAIN?: string;
}
