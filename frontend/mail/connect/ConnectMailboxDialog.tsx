import { useCallback, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { OauthProvider, OauthProviderStatus } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { CloseButton, Dialog, DialogTitle } from "../../shell/dialog/index.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { MailServerForm } from "./MailServerForm.js";
import { providerSetups, type SetupId } from "./providerSetups.js";
import { ProviderSignIn } from "./ProviderSignIn.js";

const signInProviders: Readonly<Record<Exclude<SetupId, "imap">, OauthProvider>> = { google: "GMAIL", microsoft: "MICROSOFT" };

const signInCards = {
  google: {
    mark: "G",
    signIn: "Sign in with Google. Nothing to configure.",
    appPassword: "Connect with an app password. Google sign-in is not set up here yet.",
  },
  microsoft: {
    mark: "M",
    signIn: "Sign in with Microsoft. Nothing to configure.",
    appPassword: "Connect with an app password. Microsoft sign-in is not set up here yet.",
  },
} as const;

interface CardProps {
  mark: string;
  title: string;
  blurb: string;
  badge: string;
  disabled: boolean;
  onPick(): void;
}

function ProviderCard({ mark, title, blurb, badge, disabled, onPick }: CardProps) {
  return (
    <button type="button" className="provider-card" disabled={disabled} onClick={onPick}>
      <span className="provider-mark" aria-hidden="true">
        {mark}
      </span>
      <span className="provider-text">
        <strong>{title}</strong>
        <span className="muted">{blurb}</span>
      </span>
      <span className="pill">{badge}</span>
    </button>
  );
}

const readProviders = (api: ApiClient) => api.oauthProviders().catch((): OauthProviderStatus[] => []);

/** The modal through which a member adds a mailbox: provider sign-in or IMAP and SMTP settings. */
export function ConnectMailboxDialog() {
  const openConnectDialog = useMailStore((store) => store.openConnectDialog);
  const close = useCallback(() => openConnectDialog(false), [openConnectDialog]);
  const [route, setRoute] = useState<SetupId | null>(null);
  // Null until the server answers; a failure counts as no provider set up.
  const providers: OauthProviderStatus[] | null = useRead(readProviders, []).data ?? null;

  const statusOf = (id: SetupId) =>
    id === "imap" ? undefined : providers?.find((status) => status.provider === signInProviders[id]);
  const signInReady = (id: SetupId) => statusOf(id)?.configured === true;

  function pane() {
    if (route === null) {
      return (
        <div className="modal-body">
          <p className="muted">
            A mailbox is an email account Zarim reads and sends through. It is not a person and not a login — those stay separate.
          </p>
          <div className="provider-cards">
            {(["google", "microsoft"] as const).map((id) => (
              <ProviderCard
                key={id}
                mark={signInCards[id].mark}
                title={providerSetups[id].label}
                blurb={signInReady(id) ? signInCards[id].signIn : signInCards[id].appPassword}
                badge={signInReady(id) ? "One click" : "App password"}
                disabled={providers === null}
                onPick={() => setRoute(id)}
              />
            ))}
            <ProviderCard
              mark="@"
              title={providerSetups.imap.label}
              blurb="IMAP and SMTP. Your host publishes these settings."
              badge="IMAP"
              disabled={providers === null}
              onPick={() => setRoute("imap")}
            />
          </div>
        </div>
      );
    }
    const setup = providerSetups[route];
    if (route !== "imap" && signInReady(route)) {
      return <ProviderSignIn provider={signInProviders[route]} label={setup.label} onDone={close} />;
    }
    return <MailServerForm setup={setup} notice={statusOf(route)?.reason ?? null} onDone={close} />;
  }

  return (
    <Dialog className="modal modal-wide" onEscape={close} onBackdrop={close}>
      <div className="modal-head">
        {route !== null && (
          <button type="button" className="icon-button" aria-label="Back" onClick={() => setRoute(null)}>
            <Icon name="chevronLeft" size={16} />
          </button>
        )}
        <DialogTitle>Connect a mailbox</DialogTitle>
        <CloseButton onClick={close} />
      </div>
      {pane()}
    </Dialog>
  );
}
