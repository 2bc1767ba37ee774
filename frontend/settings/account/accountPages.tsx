import type { SettingsPageGroup } from "../frame/settingsPages.js";
import { MyAiPage } from "./MyAiPage.js";
import { MyMailboxesPage } from "./MyMailboxesPage.js";
import { NotificationsPage } from "./NotificationsPage.js";
import { PreferencesPage } from "./PreferencesPage.js";
import { SecurityPage } from "./SecurityPage.js";

export const ACCOUNT_FALLBACK_PAGE = "preferences";

/** The account area's pages; `detail` reaches the two pages that have detail pages of their own. */
export function accountPageGroups(detail: string | null): SettingsPageGroup[] {
  return [
    {
      group: "You",
      items: [
        {
          id: "preferences",
          label: "Preferences",
          icon: "sun",
          blurb: "Theme, language, shortcuts and where the app opens",
          keywords: ["theme", "dark", "light", "language", "timezone", "keyboard", "shortcuts", "start page"],
          render: () => <PreferencesPage focus={detail} />,
        },
        {
          id: "security",
          label: "Password & security",
          icon: "lock",
          blurb: "How you sign in, this device, and your data",
          keywords: ["password", "security", "sessions", "devices", "privacy", "data", "deletion"],
          render: () => <SecurityPage focus={detail} />,
        },
        {
          id: "notifications",
          label: "Notifications",
          icon: "bell",
          blurb: "What reaches you, and where",
          keywords: ["notifications", "desktop", "digest", "quiet hours", "alerts"],
          render: () => <NotificationsPage />,
        },
      ],
    },
    {
      group: "Your work",
      items: [
        {
          id: "my-mail",
          label: "My mailboxes",
          icon: "mail",
          blurb: "The mail you can reach, and how you sign it",
          keywords: ["mailbox", "sync", "signature", "personal line", "health"],
          render: () => <MyMailboxesPage />,
        },
        {
          id: "my-ai",
          label: "My AI",
          icon: "sparkles",
          blurb: "Your allowance and the rules running on your mail",
          keywords: ["ai", "allowance", "credits", "rules"],
          render: () => <MyAiPage />,
        },
      ],
    },
  ];
}
