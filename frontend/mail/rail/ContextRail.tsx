import { useMemo, useState } from "react";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { useHasBusiness } from "../../shell/activeWorkspace.js";
import { useDetachedPanelStore } from "../../shell/panels/index.js";
import { StateCard } from "../../shell/StateCards.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SuggestionCards } from "../../work/index.js";
import { MailInfoCard } from "./MailInfoCard.js";
import { ManagementLinksCard } from "./ManagementLinksCard.js";
import { RailAskBox } from "./RailAskBox.js";
import { RailTodoCard } from "./RailTodoCard.js";
import { ReferenceContextCard } from "./ReferenceContextCard.js";
import { suggestionsFor } from "./railContent.js";
import { ThreadAssignmentCard } from "./ThreadAssignmentCard.js";

type RailTab = "assistant" | "details";

export interface ContextRailProps {
  /** Docked beside the reader (the default), or the whole of the panel window "context". */
  variant?: "docked" | "detached";
}

function AssistantTab() {
  const message = useMailStore((state) => state.selectedMessage);
  const setView = useNavigationStore((state) => state.setView);
  const queue = useWorkStore((state) => state.suggestions);
  const shown = useMemo(() => suggestionsFor(queue, message), [queue, message]);
  return (
    <>
      {message?.referenceId && <ReferenceContextCard referenceId={message.referenceId} />}
      <SuggestionCards suggestions={shown} />
      {shown.length === 0 && queue.length > 0 && (
        <button type="button" className="review-all-link" onClick={() => setView("suggestions")}>
          <Icon name="sparkle" size={14} />
          {`${queue.length} waiting across your mail — review all`}
        </button>
      )}
      <RailAskBox />
    </>
  );
}

function DetailsTab() {
  const message = useMailStore((state) => state.selectedMessage);
  const thread = useMailStore((state) => state.selectedThread);
  const hasManagement = useHasBusiness();
  if (!message) return <StateCard icon="info" title="No message selected" body="Details appear here." />;
  return (
    <>
      {thread && <ThreadAssignmentCard key={`${thread.id}:${thread.assignedMembershipId ?? ""}`} thread={thread} />}
      <RailTodoCard message={message} />
      <MailInfoCard message={message} thread={thread} />
      {hasManagement && <ManagementLinksCard key={message.id} message={message} />}
    </>
  );
}

const tabs: { id: RailTab; label: string; icon: "sparkles" | "info" }[] = [
  { id: "assistant", label: "AI Assistant", icon: "sparkles" },
  { id: "details", label: "Details", icon: "info" },
];

/** The pane beside the reader: what the assistant proposes for the open message, and what the workspace knows of it. */
export function ContextRail({ variant = "docked" }: ContextRailProps) {
  const [tab, setTab] = useState<RailTab>("assistant");
  const detachError = useDetachedPanelStore((state) => state.error);
  const detach = useDetachedPanelStore((state) => state.detach);
  return (
    <aside className={variant === "detached" ? "pane pane-context is-detached" : "pane pane-context"} aria-label="Context">
      <div className="context-tabs">
        <div className="context-tablist" role="tablist">
          {tabs.map((entry) => (
            <button
              key={entry.id}
              type="button"
              role="tab"
              aria-selected={tab === entry.id}
              className={tab === entry.id ? "context-tab is-active" : "context-tab"}
              onClick={() => setTab(entry.id)}
            >
              <Icon name={entry.icon} size={14} />
              {entry.label}
            </button>
          ))}
        </div>
        {variant === "docked" && (
          <button type="button" className="context-detach" title="Open the assistant in its own window" aria-label="Open the assistant in its own window" onClick={() => void detach("context")}>
            <Icon name="popout" size={14} />
          </button>
        )}
      </div>
      {detachError && <p className="context-detach-error">{detachError}</p>}
      <div className="context-body" role="tabpanel">
        {tab === "assistant" ? <AssistantTab /> : <DetailsTab />}
      </div>
    </aside>
  );
}
