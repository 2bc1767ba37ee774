// The three ways into the server settings form, one per route of the connection dialog.

export type SetupId = "google" | "microsoft" | "imap";

export interface AppPasswordHelp {
  title: string;
  steps: string[];
  /** The provider's page where the app password is made. */
  url: string;
}

export interface ProviderSetup {
  id: SetupId;
  label: string;
  imapHost: string;
  imapPort: number;
  smtpHost: string;
  smtpPort: number;
  help: AppPasswordHelp | null;
}

const googleAppPasswords = "https://myaccount.google.com/apppasswords";

export const providerSetups: Readonly<Record<SetupId, ProviderSetup>> = {
  google: {
    id: "google",
    label: "Gmail / Google Workspace",
    imapHost: "imap.gmail.com",
    imapPort: 993,
    smtpHost: "smtp.gmail.com",
    smtpPort: 465,
    help: {
      title: "Google needs an app password",
      steps: [
        "Turn on 2-Step Verification for the account",
        `Open ${googleAppPasswords.replace(/^https:\/\//, "")}`,
        "Create a password named Zarim and paste the 16 characters below",
      ],
      url: googleAppPasswords,
    },
  },
  microsoft: {
    id: "microsoft",
    label: "Microsoft 365 / Outlook",
    imapHost: "outlook.office365.com",
    imapPort: 993,
    smtpHost: "smtp.office365.com",
    smtpPort: 587,
    help: {
      title: "Microsoft needs an app password",
      steps: [
        "Turn on two-step verification for the account",
        "Create an app password under Security → Advanced security options",
        "Work accounts often block this entirely — ask your administrator",
      ],
      url: "https://account.microsoft.com/security",
    },
  },
  imap: { id: "imap", label: "Any other provider", imapHost: "", imapPort: 993, smtpHost: "", smtpPort: 587, help: null },
};
