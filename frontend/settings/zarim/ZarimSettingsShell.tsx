import "../../styles/sheets/settings.js";
import { useNavigationStore } from "../../core/stores/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { SettingsPageHead } from "../../styles/settings/SettingsKit.js";
import { AboutPage } from "../account/AboutPage.js";
import { AiSettingsPage } from "../ai/AiSettingsPage.js";
import { DelegationPage } from "../delegation/DelegationPage.js";
import { SettingsFrame } from "../frame/SettingsFrame.js";
import { MailInfrastructurePage } from "../mail/MailInfrastructurePage.js";
import { IdentityPage } from "../people/IdentityPage.js";
import { StoragePage } from "../storage/StoragePage.js";
import { SupportAccessPanel } from "../support/SupportAccessPanel.js";
import { fallbackPageId, zarimPageGroups } from "./zarimPages.js";

function ZarimPage({ id, detail }: { id: string; detail: string | null }) {
  switch (id) {
    case "workspace":
      return <MailInfrastructurePage focus="mail/branding" />;
    case "mail":
      return <MailInfrastructurePage focus={detail} />;
    case "storage":
      return <StoragePage section="storage" />;
    case "ai":
      return <AiSettingsPage focus={detail} />;
    case "identity":
      return <IdentityPage />;
    case "delegation":
      return <DelegationPage />;
    case "about":
      return <AboutPage />;
    case "support":
      return (
        <div className="set-page">
          <SettingsPageHead
            icon="help"
            title="Support access"
            sub="Zarim staff can see nothing here until you open a session, and it closes itself."
          />
          <SupportAccessPanel />
        </div>
      );
    default:
      return null;
  }
}

/** The workspace settings: view `zarim`, opened at the page and detail of the navigation's settings target. */
export function ZarimSettingsShell() {
  const role = useSessionStore((state) => activeWorkspaceOf(state)?.role ?? null);
  // Redrawn with the session, so a new capability list changes the pages at once.
  useSessionStore((state) => activeWorkspaceOf(state)?.capabilities);
  const target = useNavigationStore((state) => state.settingsTarget);
  const detail = target?.detail ?? null;
  return (
    <SettingsFrame
      title="Zarim Settings"
      subtitle="How Zarim is set up for this workspace."
      groups={zarimPageGroups(role, (id) => <ZarimPage id={id} detail={detail} />)}
      fallbackId={fallbackPageId(role)}
      focus={target?.page ?? null}
      onBack={() => useNavigationStore.getState().setView("mail")}
      backLabel="Back to mail"
    />
  );
}
