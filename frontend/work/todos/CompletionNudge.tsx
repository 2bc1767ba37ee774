import { useState } from "react";
import type { Suggestion } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";

export interface CompletionNudgeProps {
  proposal: Suggestion;
  shownAt: (suggestionId: string) => number;
}

/** The strip under a to-do that the assistant believes is finished. */
export function CompletionNudge({ proposal, shownAt }: CompletionNudgeProps) {
  const [deciding, setDeciding] = useState(false);
  const evidence = proposal.evidence[0];

  const decide = (decision: "ACCEPT" | "REJECT") => {
    setDeciding(true);
    const work = useWorkStore.getState();
    const reason = decision === "REJECT" ? "not_relevant" : undefined;
    // A refusal is left to the window's failure notice.
    void work
      .decideSuggestion(proposal.id, decision, shownAt(proposal.id), reason)
      .then(() => useWorkStore.getState().loadMyWork())
      .finally(() => setDeciding(false));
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
