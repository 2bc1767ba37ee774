import { Suspense, useEffect } from "react";
import { useMailStore } from "../../core/stores/index.js";
import { ReaderPane } from "../../mail/reader/index.js";
import { ComposeModal } from "../../mail/lazyOverlays.js";
import { AttachmentScreens } from "../../mail/attachments/index.js";
import { attachmentScreens } from "../attachmentScreens.js";
import { ErrorBoundary } from "../../shell/ErrorBoundary.js";

const ignore = () => {};

/** The layout of a popped-out message: the reader for one message, working by itself. */
export function MessageWindowShell({ emailId }: { emailId: string }) {
  const composeOpen = useMailStore((s) => s.composeOpen);
  useEffect(() => {
    const mail = useMailStore.getState();
    void mail.loadMailboxes().catch(ignore);
    void mail.selectMessage(emailId).catch(ignore);
  }, [emailId]);
  return (
    <div className="shell popout-shell">
      <main className="shell-main">
        <ErrorBoundary scope="pane">
          <AttachmentScreens value={attachmentScreens}>
            <ReaderPane />
          </AttachmentScreens>
        </ErrorBoundary>
      </main>
      <Suspense fallback={null}>{composeOpen && <ComposeModal />}</Suspense>
    </div>
  );
}
