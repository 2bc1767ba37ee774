import { useState } from "react";
import { useMailStore, useWorkStore } from "../../core/stores/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { ReferenceChoice } from "../../shell/ReferenceChoice.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { closeLinkReference, useLinkReferenceStore } from "./linkReference.js";

/**
 * Files the message the dialog was opened for under an active reference, read afresh as it opens;
 * a refusal goes to the window's notices and leaves it open.
 */
export function LinkReferenceDialog() {
  const message = useLinkReferenceStore((state) => state.message);
  const references = useRead((api) => api.references(), []).data ?? [];
  const [referenceId, setReferenceId] = useState("");
  const linking = useWrite();
  const term = liveTermLabel("reference").toLowerCase();
  if (!message) return null;
  const offered = references.filter((reference) => reference.state === "ACTIVE" && reference.id !== message.referenceId);

  const link = async () => {
    const outcome = await linking.run(true, (api) => api.linkEmails(referenceId, [message.id]), { notice: true });
    if (!outcome.done) return;
    closeLinkReference();
    await useMailStore.getState().reloadMessage(message.id);
    void useWorkStore.getState().loadReferences();
  };

  return (
    <Dialog onEscape={closeLinkReference} onBackdrop={closeLinkReference}>
      <DialogHead title={`Link to a ${term}`} onClose={closeLinkReference} />
      <div className="modal-body">
        <ReferenceChoice label={`File “${message.subject}” under`} references={offered} value={referenceId} onChange={setReferenceId} autoFocus />
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" onClick={closeLinkReference}>
          Cancel
        </button>
        <WriteButton className="btn-primary" busy={linking.running !== null} busyLabel="Linking…" disabled={referenceId === ""} onClick={() => void link()}>
          Link
        </WriteButton>
      </div>
    </Dialog>
  );
}
