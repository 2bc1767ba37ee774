import { useId, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { fieldProblem, inputLimits, SyncFailureEmailRequest, typedNumber, type NotificationPreferences, type SetNotificationPreferencesRequest } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { storedSettings, writeSetting } from "../../core/prefs/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { ErrorState } from "../../shell/StateCards.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { CommittedInput } from "../../styles/settings/CommittedInput.js";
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

const readPreferences = (api: ApiClient) =>
  api.notificationPreferences().then((loaded) => {
    followNewMail(loaded);
    return loaded;
  });

/** A change of the preferences; the page reads them again once it has finished. */
type Send = (change: (api: ApiClient) => Promise<unknown>) => void;

/** Which notifications reach the signed-in user and through which channel, and the few they may switch. */
export function NotificationsPage() {
  const role = useSessionStore((state) => activeWorkspaceOf(state)?.role ?? "MEMBER");
  const mailboxes = useMailStore((state) => state.mailboxes);
  // The first read's failure replaces the page; a failed read after a change keeps what is shown.
  const read = useRead(readPreferences, [], { failure: "keep" });
  const prefs = read.data ?? null;
  const write = useWrite();
  const send: Send = (change) => void write.run(true, change, { fallback: "That did not work" });
  const change = (changes: SetNotificationPreferencesRequest) => send((api) => api.setNotificationPreferences(changes));

  return (
    <div className="set-page">
      <SettingsPageHead
        icon="bell"
        title="Notifications"
        sub="What reaches you, and where. An AI suggestion never raises an operating-system notification — interrupting someone for a guess is how an assistant becomes an irritant."
      />
      {prefs === null && read.failed ? (
        <ErrorState message={errorText(read.error, "Your notification settings could not be loaded")} onRetry={read.reload} />
      ) : prefs === null ? (
        <p className="muted" aria-busy="true">Loading…</p>
      ) : (
        <NotificationsBody
          prefs={prefs}
          error={write.error}
          busy={write.running !== null}
          isOwner={role === "OWNER"}
          mailboxes={mailboxes}
          change={change}
          send={send}
        />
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
  send: Send;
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
      <FailureLine text={props.error} />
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
              <CommittedInput type="time" value={hhmm(prefs[field])} onCommit={(time) => change({ [field]: time === "" ? null : time.slice(0, 5) })} />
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
                      onChange={(next) => props.send((api) => api.setMailboxNotifications(mailbox.id, next))}
                    />
                  }
                />
              </SettingsRow>
            );
          })
        )}
        {!prefs.newMailOs && <p className="muted small">New-mail alerts are off for you entirely, so these have nothing to silence.</p>}
      </SettingsPanel>
      {props.isOwner && <SyncFailureEmail minutes={prefs.syncFailureEmailMinutes} send={props.send} />}
    </>
  );
}

function SyncFailureEmail({ minutes, send: sendChange }: { minutes: number; send: Send }) {
  // Filled once; the field then holds what the user typed.
  const [text, setText] = useState(String(minutes));
  const [problem, setProblem] = useState<string | null>(null);
  const problemId = useId();
  // What is typed is sent as it stands or refused on the field: never cut to a whole number, nor read as 0.
  const send = () => {
    const typed = typedNumber(text);
    const refused = fieldProblem("Minutes before emailing", SyncFailureEmailRequest.shape.minutes, typed);
    setProblem(refused);
    if (!refused) sendChange((api) => api.setSyncFailureEmail(Number(typed)));
  };
  return (
    <SettingsPanel
      title="Sync failure email"
      icon="cloudOff"
      blurb="The in-app banner is always shown. This is how long a mailbox may be failing before you also get an email. Zero turns the email off."
    >
      <label className="field">
        <span>Minutes before emailing</span>
        <input
          inputMode="numeric"
          {...inputLimits(SyncFailureEmailRequest.shape.minutes)}
          aria-invalid={problem !== null}
          aria-describedby={problem ? problemId : undefined}
          value={text}
          onChange={(event) => setText(event.target.value)}
          onBlur={send}
        />
      </label>
      <FailureLine text={problem} id={problemId} />
    </SettingsPanel>
  );
}
