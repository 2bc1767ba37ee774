import { useCallback, useContext, useState } from "react";
import type { ReferenceDetail } from "../../../core/contract/index.js";
import { useWorkStore } from "../../../core/stores/index.js";
import { liveTermLabel } from "../../../core/terminology/index.js";
import { useWrite } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { MergeReferenceDialog, SplitReferenceDialog } from "../merge/index.js";
import { DepartmentSendDialog, ReferencePaymentsPanel } from "../money/index.js";
import { ReferencePortalPanel } from "../portal/index.js";
import { JobSheet } from "./JobSheet.js";
import { LinkedMailDialog } from "./LinkedMailDialog.js";
import { MessagesCard } from "./MessagesCard.js";
import { ReferenceHead } from "./ReferenceHead.js";
import { useReferencePage } from "./referencePage.js";
import { ReferenceTabsCard } from "./ReferenceTabsCard.js";
import { ReferenceTasksCard } from "./ReferenceTasksCard.js";
import { SummaryCard } from "./SummaryCard.js";

export interface ReferenceDetailViewProps {
  /** Receives the id of a merge made from this page. */
  onMerged: (mergeId: string) => void;
}

type Open = "mail" | "merge" | "split" | null;

/** The page of the store's open reference. */
export function ReferenceDetailView({ onMerged }: ReferenceDetailViewProps) {
  const reference = useWorkStore((s) => s.activeReference);
  if (!reference) return null;
  // Another reference starts the page afresh: its lists load and its memory rule runs again.
  return <ReferencePage key={reference.id} reference={reference} onMerged={onMerged} />;
}

function ReferencePage({ reference, onMerged }: { reference: ReferenceDetail; onMerged: (mergeId: string) => void }) {
  const { history, previews, todos, refreshing } = useReferencePage(reference);
  // The page's writes, one at a time; a failure goes to the window's notices.
  const write = useWrite();
  const busy = write.running !== null;
  const [open, setOpen] = useState<Open>(null);
  const sendDialog = useContext(DepartmentSendDialog) ?? undefined;
  const close = useCallback(() => setOpen(null), []);
  const { id } = reference;

  const { run } = write;
  const runBusy = useCallback(async (action: () => Promise<void>) => void (await run(true, action, { notice: true })), [run]);

  // What the store holds of the reference follows the mail taken off it; the page's lists follow by themselves.
  const allReferences = `All ${liveTermLabel("reference", { plural: true }).toLowerCase()}`;

  const mailChanged = useCallback(async () => {
    await useWorkStore.getState().openReference(id);
    void useWorkStore.getState().loadReferences();
  }, [id]);

  return (
    <div className="work-view refs-detail">
      <button type="button" className="link-button back-link" onClick={() => useWorkStore.getState().closeReference()}>
        <Icon name="chevronLeft" size={14} />
        {allReferences}
      </button>
      <ReferenceHead
        reference={reference}
        busy={busy}
        runBusy={runBusy}
        onMerge={() => setOpen("merge")}
        onSplit={() => setOpen("split")}
      />
      <JobSheet reference={reference} />
      <div className="ref-dash">
        <div className="ref-dash-main">
          <SummaryCard reference={reference} refreshing={refreshing} />
          <MessagesCard reference={reference} previews={previews} onOpenDialog={() => setOpen("mail")} />
          <ReferencePaymentsPanel referenceId={id} sendDialog={sendDialog} />
          <ReferencePortalPanel referenceId={id} primaryCompanyId={reference.primaryCompanyId ?? null} />
        </div>
        <div className="ref-dash-side">
          <ReferenceTasksCard reference={reference} tasks={todos} busy={busy} runBusy={runBusy} />
          <ReferenceTabsCard reference={reference} history={history} runBusy={runBusy} />
        </div>
      </div>
      {open === "mail" && (
        <LinkedMailDialog
          referenceId={id}
          title={reference.title}
          messageCount={reference.messageCount}
          onClose={close}
          onChanged={mailChanged}
        />
      )}
      {open === "merge" && <MergeReferenceDialog reference={reference} onClose={close} onMerged={onMerged} />}
      {open === "split" && <SplitReferenceDialog reference={reference} onClose={close} />}
    </div>
  );
}
