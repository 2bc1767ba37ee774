import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Thread } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";

interface MemberName {
  membershipId: string;
  name: string;
}

const memberNames = (api: ApiClient) =>
  api.members().then((list) => list.map((m): MemberName => ({ membershipId: m.membershipId, name: m.displayName ?? m.username })));

/**
 * Who has the open conversation, and taking or handing it on. Mount it keyed by the conversation
 * and its assignee, so that the holder shown follows both.
 */
export function ThreadAssignmentCard({ thread }: { thread: Thread }) {
  const ownId = useSessionStore((state) => state.bootstrap?.activeWorkspace?.membershipId ?? null);
  const assignThread = useMailStore((state) => state.assignThread);
  // A failed load offers nobody to hand the conversation to.
  const members = useRead(memberNames, []).data ?? [];
  const [holder, setHolder] = useState(thread.assignedMembershipId);
  const write = useWrite();
  const busy = write.running !== null;

  // The holder shows at once and goes back when the server refuses.
  async function assign(to: string | null) {
    const before = holder;
    setHolder(to);
    const outcome = await write.run(true, () => assignThread(thread.id, to));
    if (!outcome.done) setHolder(before);
  }

  const held = members.find((m) => m.membershipId === holder);
  const mine = holder !== null && holder === ownId;
  let line = "Nobody has taken this conversation.";
  if (held) line = mine ? "You are dealing with this conversation." : `${held.name} is dealing with this.`;
  return (
    <section className="context-card">
      <div className="context-card-head">
        <Icon name="userCheck" size={14} />
        <strong>Who has this</strong>
      </div>
      <p className="assign-holder">{line}</p>
      <div className="assign-actions">
        {mine ? (
          <button type="button" className="btn-secondary" disabled={busy} onClick={() => void assign(null)}>
            Let it go
          </button>
        ) : (
          <button type="button" className="btn-secondary" disabled={busy || ownId === null} onClick={() => void assign(ownId)}>
            I have this
          </button>
        )}
        <select
          aria-label="Assign this conversation"
          value={holder ?? ""}
          disabled={busy}
          onChange={(event) => void assign(event.target.value || null)}
        >
          <option value="">Nobody</option>
          {members.map((m) => (
            <option key={m.membershipId} value={m.membershipId}>
              {m.name}
            </option>
          ))}
        </select>
      </div>
    </section>
  );
}
