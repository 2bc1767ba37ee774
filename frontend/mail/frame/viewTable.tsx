import type { ReactNode } from "react";
import type { MailView } from "../../core/stores/index.js";
import { RequestsPanel } from "../../work/requests/index.js";
import { OutboxView } from "../outbox/index.js";
import { ScreenToCome } from "../../shell/ScreenToCome.js";
import { SettingsRedirect } from "./SettingsRedirect.js";

// Screens this build does not have yet hold their place under their own name.
const screensToCome: Partial<Record<MailView, string>> = {
  home: "Home",
  suggestions: "Suggestions",
  references: "References",
  ask: "Ask",
  contacts: "Contacts",
  documents: "Documents",
  payments: "Payments",
  calendar: "Calendar",
  work: "My work",
  team: "Team",
  account: "Account",
  zarim: "Settings",
};

/** The screen the frame shows in its work area for a view; null where the mail panes show. */
export function frameScreen(view: MailView): ReactNode {
  if (view === "outbox") return <OutboxView />;
  if (view === "requests") return <RequestsPanel />;
  if (view === "settings") return <SettingsRedirect />;
  const title = screensToCome[view];
  return title ? <ScreenToCome title={title} /> : null;
}
