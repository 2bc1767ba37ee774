/** The screens of the main frame; `NavigationStore.view` alone picks the one it shows. */
export const mailViews = [
  "home",
  "mail",
  "search",
  "suggestions",
  "work",
  "references",
  "ask",
  "calendar",
  "team",
  "requests",
  "outbox",
  "payments",
  "contacts",
  "documents",
  "account",
  "zarim",
  "settings",
] as const;

export type MailView = (typeof mailViews)[number];
