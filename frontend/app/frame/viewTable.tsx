import { lazy, type ComponentType, type ReactNode } from "react";
import type { MailView } from "../../core/stores/index.js";
import { RequestsPanel } from "../../work/requests/index.js";
import { OutboxView } from "../../mail/outbox/index.js";
import { SettingsRedirect } from "./SettingsRedirect.js";

const onFirstUse = <Name extends string>(load: () => Promise<Record<Name, ComponentType>>, name: Name) =>
  lazy(() => load().then((module) => ({ default: module[name] })));

// Loaded the first time their view is shown.
const lazyScreens: Partial<Record<MailView, ComponentType>> = {
  home: onFirstUse(() => import("../../work/home/index.js"), "HomeView"),
  work: onFirstUse(() => import("../../work/mywork/index.js"), "MyWorkView"),
  references: onFirstUse(() => import("../../work/references/index.js"), "ReferencesView"),
  suggestions: onFirstUse(() => import("../../work/suggestions/index.js"), "SuggestionsScreen"),
  ask: onFirstUse(() => import("../../work/ask/index.js"), "AskPeluView"),
  calendar: onFirstUse(() => import("../../work/calendar/index.js"), "CalendarView"),
  team: onFirstUse(() => import("../../work/team/index.js"), "TeamView"),
  contacts: onFirstUse(() => import("../../business/index.js"), "ContactsView"),
  payments: onFirstUse(() => import("../../business/index.js"), "PaymentsView"),
  zarim: onFirstUse(() => import("../../settings/index.js"), "ZarimSettingsShell"),
  account: onFirstUse(() => import("../../settings/index.js"), "AccountShell"),
  documents: onFirstUse(() => import("../../documents/index.js"), "DocumentsView"),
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
