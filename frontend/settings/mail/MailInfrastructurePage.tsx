import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Mailbox, MailboxCoverage, MailboxPermission, Signature } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { sanitizeSignatureHtml } from "../../mail/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import {
  SettingsBadge,
  SettingsCardGrid,
  SettingsDetailHead,
  SettingsPageHead,
  SettingsPanel,
  SettingsRow,
  SettingsTargetCard,
  SettingsTile,
  SettingsTiles,
} from "../../styles/settings/SettingsKit.js";
import { hasCapability } from "../capability.js";
import { useSubPage } from "../frame/useSubPage.js";
import { CompanyIdentityPanel } from "../identity/CompanyIdentityPanel.js";
import { SignaturesPage } from "../signatures/SignaturesPage.js";
import { MailboxCard } from "./MailboxCard.js";
import { needsAttention, signatureUseLabel } from "./mailboxFacts.js";
import { disconnectMailbox, setMailboxAiWindow } from "./mailboxWrites.js";
import { ReconnectMailboxDialog } from "./ReconnectMailboxDialog.js";

const subPages = ["mail/signatures", "mail/branding"] as const;

interface Extras {
  coverage: MailboxCoverage[];
  permissions: MailboxPermission[];
  signatures: Signature[];
}

const noExtras: Extras = { coverage: [], permissions: [], signatures: [] };

// Each list fails on its own into an empty one; the page says so once and offers a retry.
async function readExtras(api: ApiClient): Promise<Extras & { failed: boolean }> {
  const [coverage, permissions, signatures] = await Promise.allSettled([api.coverage(), api.permissions(), api.signatures()]);
  return {
    coverage: coverage.status === "fulfilled" ? coverage.value : [],
    permissions: permissions.status === "fulfilled" ? permissions.value : [],
    signatures: signatures.status === "fulfilled" ? signatures.value.signatures : [],
    failed: [coverage, permissions, signatures].some((answer) => answer.status === "rejected"),
  };
}

/** "Mail & identity": where the workspace's mail comes from and how it signs itself. */
export function MailInfrastructurePage({ focus }: { focus?: string | null }) {
  const [subPage, setSubPage] = useSubPage(focus, subPages);
  const [reconnecting, setReconnecting] = useState<Mailbox | null>(null);
  // Each kind of write on a card runs for one mailbox at a time; a failure reaches the global notices.
  const syncing = useWrite<string>();
  const windowing = useWrite<string>();
  const disconnecting = useWrite<string>();
  const mailboxes = useMailStore((state) => state.mailboxes);
  const mailboxesLoaded = useMailStore((state) => state.mailboxesLoaded);
  const workspace = useSessionStore(activeWorkspaceOf);
  // Loaded once for the page's lifetime; moving to a sub-page and back keeps them.
  const extrasRead = useRead(readExtras, []);
  const extrasLoaded = extrasRead.data !== undefined;
  const extras = extrasRead.data ?? noExtras;
  const extrasFailed = extrasRead.data?.failed === true;
  const role = workspace?.role ?? null;
  const canConnect = hasCapability(role, "mailbox.connect");
  const canChangeAi = hasCapability(role, "ai.change_caps");

  const sync = (mailbox: Mailbox) => void syncing.run(mailbox.id, () => useMailStore.getState().syncNow([mailbox.id]), { notice: true });

  // A refused choice leaves the mail store's list as it was, showing the window before.
  const chooseWindow = (mailbox: Mailbox, windowDays: number | null) =>
    void windowing.run(mailbox.id, (api) => setMailboxAiWindow(api, mailbox.id, windowDays), { notice: true });

  // A failed disconnection leaves the list as it was.
  const disconnect = (mailbox: Mailbox) => {
    if (!window.confirm(`Disconnect ${mailbox.address}? Indexed history stays.`)) return;
    void disconnecting.run(mailbox.id, (api) => disconnectMailbox(api, mailbox.id), { notice: true });
  };

  if (subPage === "mail/branding") return <CompanyIdentityPanel onBack={() => setSubPage(null)} />;
  if (subPage === "mail/signatures")
    return (
      <div className="set-page">
        <SettingsDetailHead
          onBack={() => setSubPage(null)}
          parent="Mail & identity"
          title="Signatures"
          sub="The Owner owns the frame; the variables keep each person's own identity inside it."
        />
        <SignaturesPage />
      </div>
    );

  const attention = mailboxes.filter(needsAttention).length;
  const indexed = extras.coverage.reduce((sum, row) => sum + row.indexed, 0);
  const signatures = extras.signatures;

  return (
    <div className="set-page">
      <SettingsPageHead
        icon="mail"
        title="Mail & identity"
        sub="Where this company's mail comes from, and how it signs itself."
        actions={
          canConnect && (
            <button type="button" className="btn-primary" onClick={() => useMailStore.getState().openConnectDialog(true)}>
              <Icon name="plus" /> Connect mailbox
            </button>
          )
        }
      />
      {extrasFailed && (
        <FailureLine text="Some of the mailbox figures could not be loaded." onRetry={extrasRead.reload} />
      )}
      <SettingsTiles>
        <SettingsTile label="Mailboxes" value={mailboxes.length} icon="mail" />
        <SettingsTile
          label="Healthy"
          value={mailboxes.length - attention}
          hint={attention > 0 ? `${attention} need attention` : "all syncing"}
          icon="check"
          tone={attention > 0 ? "warn" : "ok"}
        />
        <SettingsTile
          label="Messages indexed"
          value={extrasLoaded ? indexed.toLocaleString() : "—"}
          hint="searchable now"
          icon="search"
        />
        <SettingsTile
          label="Signatures"
          value={extrasLoaded ? signatures.length : "—"}
          hint="company frames"
          icon="pen"
          onClick={() => setSubPage("mail/signatures")}
        />
      </SettingsTiles>
      <SettingsPanel
        title="Connected mailboxes"
        icon="mail"
        blurb="Zarim indexes every message so it knows what exists, then analyses only the window you choose. Indexing costs no AI allowance."
      >
        {!mailboxesLoaded && mailboxes.length === 0 ? (
          <p className="muted small">Loading mailboxes…</p>
        ) : mailboxes.length === 0 ? (
          <p className="muted small">
            {canConnect
              ? "No mailbox is connected yet. Connect one to see everything already sitting in it."
              : "No mailbox is connected yet. Connecting the company’s mail accounts is the Owner’s."}
          </p>
        ) : (
          <SettingsCardGrid min={300}>
            {mailboxes.map((mailbox) => (
              <MailboxCard
                key={mailbox.id}
                mailbox={mailbox}
                coverage={extrasLoaded ? extras.coverage : null}
                permissions={extrasLoaded ? extras.permissions : null}
                canConnect={canConnect}
                canChangeAi={canChangeAi}
                syncing={syncing.running === mailbox.id}
                choosingWindow={windowing.running === mailbox.id}
                onSync={() => sync(mailbox)}
                onAiWindow={(windowDays) => chooseWindow(mailbox, windowDays)}
                onReconnect={() => setReconnecting(mailbox)}
                onDisconnect={() => disconnect(mailbox)}
              />
            ))}
          </SettingsCardGrid>
        )}
      </SettingsPanel>
      <SettingsPanel
        title="Signatures"
        icon="pen"
        blurb="How outgoing mail signs itself. A shared operational mailbox signs differently from a personal one, and a reply differently from a new message."
        action={
          <button type="button" className="btn-ghost btn-sm" onClick={() => setSubPage("mail/signatures")}>
            Manage signatures
          </button>
        }
      >
        {!extrasLoaded ? (
          <p className="muted small">Loading signatures…</p>
        ) : signatures.length === 0 ? (
          <p className="muted small">No signature yet. Outgoing mail carries whatever the writer types.</p>
        ) : (
          <SettingsCardGrid min={260}>
            {signatures.slice(0, 4).map((signature) => (
              <article key={signature.id} className="set-signature">
                <header>
                  <strong>{signature.name}</strong>
                  {signature.isDefault && <SettingsBadge tone="accent">Default</SettingsBadge>}
                </header>
                {/* The frame as stored, its variables not filled in. */}
                <div
                  className="set-signature-preview"
                  dangerouslySetInnerHTML={{ __html: sanitizeSignatureHtml(signature.contentHtml) }}
                />
                <span className="muted small">
                  {signature.mailboxAddress || "Every mailbox"} · {signatureUseLabel(signature.useFor)}
                </span>
              </article>
            ))}
          </SettingsCardGrid>
        )}
      </SettingsPanel>
      <SettingsPanel
        title="Company identity"
        icon="building"
        blurb="The name and mark this workspace carries."
        action={
          <button type="button" className="btn-ghost btn-sm" onClick={() => setSubPage("mail/branding")}>
            Open identity
          </button>
        }
      >
        <SettingsRow onClick={() => setSubPage("mail/branding")}>
          <span className="set-row-icon">
            {workspace?.brandLogoUrl ? (
              <img className="set-row-logo" src={workspace.brandLogoUrl} alt="" />
            ) : (
              <Icon name="building" size={15} />
            )}
          </span>
          <span className="set-row-text">
            <strong>{workspace?.name}</strong>
            <span className="muted small">
              {workspace?.brandLogoUrl
                ? "Your logo is shown in the app, with a small “powered by Zarim” credit."
                : "No logo set yet."}
            </span>
          </span>
          <span className="set-row-value muted small">{workspace?.usernamePrefix}-name</span>
        </SettingsRow>
      </SettingsPanel>
      <SettingsTargetCard
        icon="send"
        title="Email defaults"
        body="A default sending mailbox per person, a reply-to for shared mailboxes and an outgoing footer policy for the whole company."
        meanwhile="Signatures already carry per-mailbox and reply-only rules; the sending mailbox is chosen at compose time."
        tag="Planned"
      />
      {reconnecting && (
        <ReconnectMailboxDialog
          mailbox={reconnecting}
          onClose={() => setReconnecting(null)}
          onDone={async () => {
            setReconnecting(null);
            await useMailStore.getState().loadMailboxes();
          }}
        />
      )}
    </div>
  );
}
