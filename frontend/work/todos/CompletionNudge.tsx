import type { Suggestion } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";

export interface CompletionNudgeProps {
  proposal: Suggestion;
  shownAt: (suggestionId: string) => number;
}

/** The strip under a to-do that the assistant believes is finished. */
export function CompletionNudge({ proposal, shownAt }: CompletionNudgeProps) {
  const write = useWrite();
  const deciding = write.running !== null;
  const evidence = proposal.evidence[0];

  // A refusal goes to the window's notices.
  const decide = (decision: "ACCEPT" | "REJECT") => {
    const reason = decision === "REJECT" ? "not_relevant" : undefined;
    void write.run(
      true,
      async () => {
        await useWorkStore.getState().decideSuggestion(proposal.id, decision, shownAt(proposal.id), reason);
        await useWorkStore.getState().loadMyWork();
      },
      { notice: true },
    );
  };

  const openEvidence = () => {
    if (evidence?.kind !== "email") return;
    const mail = useMailStore.getState();
    const navigation = useNavigationStore.getState();
    navigation.setView("mail");
    void mail.selectMessage(evidence.id);
  };

  return (
    <div className="todo-nudge">
      <span className="todo-nudge-mark">
        <Icon name="sparkle" size={12} />
      </span>
      <div className="todo-nudge-body">
        <strong>Zarim thinks this is done</strong>
        {evidence && (
          <button type="button" className="todo-nudge-evidence" title="Open the message this came from" onClick={openEvidence}>
            {evidence.excerpt || evidence.label}
          </button>
        )}
      </div>
      <button type="button" className="btn-primary btn-sm" disabled={deciding} onClick={() => decide("ACCEPT")}>
        <Icon name="check" size={12} />
        Yes, done
      </button>
      <button type="button" className="link-button" disabled={deciding} onClick={() => decide("REJECT")}>
        Not yet
      </button>
    </div>
  );
}
