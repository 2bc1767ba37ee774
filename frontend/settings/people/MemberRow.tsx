import type { ReactNode } from "react";
import type { Member } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge } from "../../styles/settings/SettingsKit.js";
import { Avatar } from "../../shell/Avatar.js";
import { capitalise, memberName } from "../../shell/memberText.js";

/** One member in a people list, as a button that opens them: face, name, role, a line below, state flags. */
export function MemberRow(props: { member: Member; title?: ReactNode; meta: ReactNode; flags: ReactNode; aside?: ReactNode; onOpen: () => void }) {
  const { member } = props;
  return (
    <button type="button" className="set-person" onClick={props.onOpen}>
      <Avatar name={memberName(member)} size={38} />
      <div className="set-person-main">
        <div className="set-person-name">
          <strong>{memberName(member)}</strong>
          <SettingsBadge tone={member.role === "OWNER" ? "accent" : "neutral"}>{capitalise(member.role)}</SettingsBadge>
          {props.title}
        </div>
        <div className="set-person-meta muted small">{props.meta}</div>
      </div>
      <div className="set-person-flags">{props.flags}</div>
      {props.aside}
      <Icon name="chevronRight" size={15} />
    </button>
  );
}
