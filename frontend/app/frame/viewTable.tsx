import type { ComponentType, ReactNode } from "react";
import type { MailView } from "../../core/windows/index.js";
import { RequestsPanel } from "../../work/requests/index.js";
import { OutboxView } from "../../mail/outbox/index.js";
import { onFirstUse } from "../../shell/onFirstUse.js";
import { SettingsRedirect } from "./SettingsRedirect.js";

// Loaded the first time their view is shown.
const lazyScreens: Partial<Record<MailView, ComponentType>> = {
  home: onFirstUse(() => import("../../work/home/index.js").then((m) => m.HomeView)),
  work: onFirstUse(() => import("../../work/mywork/index.js").then((m) => m.MyWorkView)),
  references: onFirstUse(() => import("../../work/references/index.js").then((m) => m.ReferencesView)),
  suggestions: onFirstUse(() => import("../../work/suggestions/index.js").then((m) => m.SuggestionsScreen)),
  ask: onFirstUse(() => import("../../work/ask/index.js").then((m) => m.AskPeluView)),
  calendar: onFirstUse(() => import("../../work/calendar/index.js").then((m) => m.CalendarView)),
  team: onFirstUse(() => import("../../work/team/index.js").then((m) => m.TeamView)),
  contacts: onFirstUse(() => import("../../business/index.js").then((m) => m.loadContactsView()).then((m) => m.ContactsView)),
  payments: onFirstUse(() => import("../../business/index.js").then((m) => m.PaymentsView)),
  zarim: onFirstUse(() => import("../../settings/index.js").then((m) => m.ZarimSettingsShell)),
  account: onFirstUse(() => import("../../settings/index.js").then((m) => m.AccountShell)),
  documents: onFirstUse(() => import("../../documents/index.js").then((m) => m.DocumentsView)),
};

/** The requests panel as a screen of its own, under its title. */
function RequestsScreen() {
  return (
    <div className="work-view">
      <header className="work-head">
        <h1>Requests</h1>
      </header>
      <RequestsPanel />
    </div>
  );
}

/** The screen the frame shows in its work area for a view; null where the mail panes show. */
export function frameScreen(view: MailView): ReactNode {
  if (view === "outbox") return <OutboxView />;
  if (view === "requests") return <RequestsScreen />;
  if (view === "settings") return <SettingsRedirect />;
  const Screen = lazyScreens[view];
  return Screen ? <Screen /> : null;
}
