import { useState } from "react";
import type { Mailbox, MailboxAccessLevel, MailboxPermission, Member } from "../../core/contract/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { capitalise, memberName } from "../../shell/memberText.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge, SettingsDetailHead, SettingsDot } from "../../styles/settings/SettingsKit.js";
import { AccessLine } from "../people/AccessLine.js";
import { levelOf } from "../people/mailboxLevels.js";
import { MailboxLevelPicker } from "../people/MailboxLevelPicker.js";

export interface MailboxAccessProps {
  members: readonly Member[];
  mailboxes: readonly Mailbox[];
  permissions: readonly MailboxPermission[];
  onBack: () => void;
}

type View = "person" | "mailbox";

const mailboxName = (mailbox: Mailbox) => mailbox.displayName || mailbox.address;

/**
 * Every member's level for every mailbox, laid out by person or by mailbox; the host's lists read
 * the levels again once a change has finished. A refused change is left to the window's failure notice.
 */
export function MailboxAccessPage({ members, mailboxes, permissions, onBack }: MailboxAccessProps) {
  const [view, setView] = useState<View>("person");
  const write = useWrite();

  const choose = (member: Member, mailbox: Mailbox, level: MailboxAccessLevel) =>
    void write.run(true, (api) => api.setPermission(member.membershipId, mailbox.id, level), { notice: true });

  const picker = (member: Member, mailbox: Mailbox) => (
    <MailboxLevelPicker
      value={levelOf(permissions, member.membershipId, mailbox.id)}
      disabled={write.running !== null}
      onChange={(level) => choose(member, mailbox, level)}
    />
  );

  const segment = (
    <div className="set-segment" role="group" aria-label="Lay out">
      {(
        [
          ["person", "By person"],
          ["mailbox", "By mailbox"],
        ] as const
      ).map(([key, label]) => (
        <button key={key} type="button" className={view === key ? "is-active" : undefined} aria-pressed={view === key} onClick={() => setView(key)}>
          {label}
        </button>
      ))}
    </div>
  );

  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={onBack}
        parent="People & access"
        title="Mailbox access"
        sub="None means invisible. Read can search and read. Full can send, move and archive. Manage adds folders and rules for that mailbox."
        actions={segment}
      />
      {view === "person"
        ? members.map((member) => (
            <section key={member.membershipId} className="set-access-card" aria-label={memberName(member)}>
              <header>
                <Avatar name={memberName(member)} size={30} />
                <div>
                  <strong>{memberName(member)}</strong>
                  <div className="muted small">{capitalise(member.role)}</div>
                </div>
              </header>
              <ul className="set-access-list">
                {mailboxes.map((mailbox) => (
                  <AccessLine
                    key={mailbox.id}
                    mark={<SettingsDot tone={levelOf(permissions, member.membershipId, mailbox.id) === "NONE" ? "neutral" : "ok"} />}
                    name={mailboxName(mailbox)}
                    detail={mailbox.address}
                  >
                    {picker(member, mailbox)}
                  </AccessLine>
                ))}
              </ul>
            </section>
          ))
        : mailboxes.map((mailbox) => {
            const withAccess = members.filter((member) => levelOf(permissions, member.membershipId, mailbox.id) !== "NONE").length;
            return (
              <section key={mailbox.id} className="set-access-card" aria-label={mailboxName(mailbox)}>
                <header>
                  <Icon name="mail" size={16} />
                  <div>
                    <strong>{mailboxName(mailbox)}</strong>
                    <div className="muted small">
                      {mailbox.address} · {capitalise(mailbox.kind)}
                    </div>
                  </div>
                  <SettingsBadge tone="neutral">{withAccess} with access</SettingsBadge>
                </header>
                <ul className="set-access-list">
                  {members.map((member) => (
                    <AccessLine key={member.membershipId} mark={<Avatar name={memberName(member)} size={24} />} name={memberName(member)} detail={capitalise(member.role)}>
                      {picker(member, mailbox)}
                    </AccessLine>
                  ))}
                </ul>
              </section>
            );
          })}
    </div>
  );
}
