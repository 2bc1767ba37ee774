import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { NotificationPreferences, SetNotificationPreferencesRequest } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { storedSettings, writeSetting } from "../../core/prefs/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { ErrorState } from "../../shell/StateCards.js";
import {
  SettingsBadge,
  SettingsPageHead,
  SettingsPanel,
  SettingsRow,
  SettingsTile,
  SettingsTiles,
} from "../../styles/settings/SettingsKit.js";
import { channelOf, hhmm, notificationTiles, presentGroups, switchOf } from "./notificationGroups.js";
import { RowLine } from "./RowLine.js";

function Switch(props: { checked: boolean; disabled: boolean; label: string; onChange: (on: boolean) => void }) {
  return (
    <span className="set-switch">
      <input
        type="checkbox"
        aria-label={props.label}
        checked={props.checked}
        disabled={props.disabled}
        onChange={(event) => props.onChange(event.target.checked)}
      />
      <span className="set-switch-track" aria-hidden="true" />
    </span>
  );
}

// The new-mail notices of this window follow the same switch as the server's desktop alerts for new mail.
const followNewMail = (prefs: NotificationPreferences) => writeSetting(storedSettings.notifyNewMail, prefs.newMailOs);

/** The loaded preferences and the one procedure every change goes through. */
function useNotificationPreferences() {
  const [prefs, setPrefs] = useState<NotificationPreferences | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [loadError, setLoadError] = useState<unknown>(null);
  const [busy, setBusy] = useState(false);
  const live = useRef(true);

  const load = useCallback(
    () =>
      apiClient.notificationPreferences().then(
        (loaded) => {
          if (!live.current) return;
          followNewMail(loaded);
          setLoadError(null);
          setPrefs(loaded);
        },
        // The first load's failure replaces the page; a reload after a write keeps what is shown.
        (failure: unknown) => live.current && setLoadError(failure),
      ),
    [],
  );

  useEffect(() => {
    live.current = true;
    void load();
    return () => {
      live.current = false;
    };
  }, [load]);

  const write = useCallback(
    async (send: () => Promise<unknown>) => {
      setBusy(true);
      setError(null);
      try {
        await send();
        await load();
      } catch (failure) {
        if (live.current) setError(errorText(failure, "That did not work"));
      } finally {
        if (live.current) setBusy(false);
      }
    },
    [load],
  );

  const retry = () => {
    setLoadError(null);
    void load();
  };

  return { prefs, error, loadError, retry, busy, write };
}

/** Which notifications reach the signed-in user and through which channel, and the few they may switch. */
export function NotificationsPage() {
  const role = useSessionStore((state) => activeWorkspaceOf(state)?.role ?? "MEMBER");
  const mailboxes = useMailStore((state) => state.mailboxes);
  const { prefs, error, loadError, retry, busy, write } = useNotificationPreferences();
  const change = (changes: SetNotificationPreferencesRequest) => void write(() => apiClient.setNotificationPreferences(changes));

  return (
    <div className="set-page">
      <SettingsPageHead
        icon="bell"
        title="Notifications"
        sub="What reaches you, and where. An AI suggestion never raises an operating-system notification — interrupting someone for a guess is how an assistant becomes an irritant."
      />
      {prefs === null && loadError !== null ? (
        <ErrorState message={errorText(loadError, "Your notification settings could not be loaded")} onRetry={retry} />
      ) : prefs === null ? (
        <p className="muted">Loading…</p>
      ) : (
        <NotificationsBody prefs={prefs} error={error} busy={busy} isOwner={role === "OWNER"} mailboxes={mailboxes} change={change} write={write} />
      )}
    </div>
  );
}

function NotificationsBody(props: {
  prefs: NotificationPreferences;
  error: string | null;
  busy: boolean;
  isOwner: boolean;
  mailboxes: readonly { id: string; address: string; displayName: string }[];
  change: (changes: SetNotificationPreferencesRequest) => void;
  write: (send: () => Promise<unknown>) => Promise<void>;
}) {
  const { prefs, busy, change } = props;
  const tiles = notificationTiles(prefs);
  const mailboxOn = (mailboxId: string) => prefs.perMailbox.find((entry) => entry.mailboxId === mailboxId)?.osEnabled ?? true;
  return (
    <>
      <SettingsTiles>
        <SettingsTile
          label="Desktop alerts on"
          value={`${tiles.interrupting} / 3`}
          hint="the ones that interrupt"
          icon="bell"
          tone={tiles.interrupting === 0 ? "warn" : "neutral"}
        />
        <SettingsTile
          label="Quiet hours"
          value={tiles.quiet ?? "Off"}
          hint={tiles.quiet ? "desktop becomes in-app" : "no quiet window set"}
          icon="moon"
          tone={tiles.quiet ? "accent" : "neutral"}
        />
        <SettingsTile
          label="Mailboxes silenced"
          value={tiles.silenced}
          hint={tiles.silenced > 0 ? "no desktop alerts from these" : "all notify"}
          icon="mail"
        />
      </SettingsTiles>
      {props.error && <div className="auth-error">{props.error}</div>}
      {presentGroups(prefs.kinds).map((group) => (
        <SettingsPanel key={group.group} title={group.group} blurb={group.blurb} icon={group.icon}>
          {group.entries.map((entry) => {
            const channel = channelOf(entry.channel);
            const field = switchOf(entry);
            return (
              <SettingsRow key={entry.kind}>
                <RowLine
                  icon={channel.icon}
                  title={entry.label}
                  line={channel.caption}
                  end={
                    field ? (
                      <Switch label={entry.label} checked={prefs[field]} disabled={busy} onChange={(on) => change({ [field]: on })} />
                    ) : (
                      <SettingsBadge>Always {channel.caption.toLowerCase()}</SettingsBadge>
                    )
                  }
                />
              </SettingsRow>
            );
          })}
        </SettingsPanel>
      ))}
      <SettingsPanel title="Quiet hours" icon="moon" blurb="Desktop notifications become in-app during this window. Nothing is lost — it waits for you.">
        <div className="set-form">
          {(["quietFrom", "quietTo"] as const).map((field) => (
            <label key={field} className="field">
              <span>{field === "quietFrom" ? "From" : "To"}</span>
              <input
                type="time"
                value={hhmm(prefs[field])}
                onChange={(event) => change({ [field]: event.target.value === "" ? null : event.target.value.slice(0, 5) })}
              />
            </label>
          ))}
        </div>
      </SettingsPanel>
      <SettingsPanel title="Per mailbox" icon="mail" blurb="One busy shared mailbox should not make you turn everything off.">
        {props.mailboxes.length === 0 ? (
          <p className="muted">No mailbox is connected.</p>
        ) : (
          props.mailboxes.map((mailbox) => {
            const on = mailboxOn(mailbox.id);
            const name = mailbox.displayName || mailbox.address;
            return (
              <SettingsRow key={mailbox.id}>
                <RowLine
                  icon={on ? "bell" : "moon"}
                  title={name}
                  line={mailbox.address}
                  end={
                    <Switch
                      label={name}
                      checked={on}
                      disabled={busy || !prefs.newMailOs}
                      onChange={(next) => void props.write(() => apiClient.setMailboxNotifications(mailbox.id, next))}
                    />
                  }
                />
              </SettingsRow>
            );
          })
        )}
        {!prefs.newMailOs && <p className="muted small">New-mail alerts are off for you entirely, so these have nothing to silence.</p>}
      </SettingsPanel>
      {props.isOwner && <SyncFailureEmail minutes={prefs.syncFailureEmailMinutes} write={props.write} />}
    </>
  );
}

function SyncFailureEmail({ minutes, write }: { minutes: number; write: (send: () => Promise<unknown>) => Promise<void> }) {
  // Filled once; the field then holds what the user typed.
  const [text, setText] = useState(String(minutes));
  const send = () => {
    const value = Number.parseInt(text, 10);
    void write(() => apiClient.setSyncFailureEmail(Number.isFinite(value) ? value : 0));
  };
  return (
    <SettingsPanel
      title="Sync failure email"
      icon="cloudOff"
      blurb="The in-app banner is always shown. This is how long a mailbox may be failing before you also get an email. Zero turns the email off."
    >
      <label className="field">
        <span>Minutes before emailing</span>
        <input type="number" min={0} max={1440} value={text} onChange={(event) => setText(event.target.value)} onBlur={send} />
      </label>
    </SettingsPanel>
  );
}
