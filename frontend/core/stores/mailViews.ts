/** The screens of the mail workspace; `MailStore.view` alone picks the one the main frame shows. */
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
