import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { bodyLinkHandler } from "./bodyLinks.js";
import { LinkedText } from "./LinkedText.js";
import { MailHtmlFrame, type BodyMenuHandler } from "./MailHtmlFrame.js";
import { usePreparedMailHtml } from "./usePreparedMailHtml.js";

interface MessageBodyProps {
  message: MessageDetail;
  hasListedAttachments: boolean;
  /** Whether the HTML body may load its remote images. */
  remoteImages: boolean;
  onMenu: BodyMenuHandler;
}

interface HtmlBodyProps {
  message: MessageDetail;
  html: string;
  remoteImages: boolean;
  onClick: (event: MouseEvent) => void;
  onMenu: BodyMenuHandler;
}

/** An HTML body in its frame; a long one shows the message's text until it is prepared. */
function HtmlBody({ message, html, remoteImages, onClick, onMenu }: HtmlBodyProps) {
  const prepared = usePreparedMailHtml(html);
  if (prepared === null) {
    return (
      <pre className="read-text" aria-busy="true">
        {message.bodyText ?? message.snippet}
      </pre>
    );
  }
  return <MailHtmlFrame html={prepared} remoteImages={remoteImages} onClick={onClick} onMenu={onMenu} />;
}

/** The body: still on the mail server, HTML, text, or nothing readable. */
export function MessageBody({ message, hasListedAttachments, remoteImages, onMenu }: MessageBodyProps) {
  const stalled = useMailStore((state) => state.bodyStalled);
  const links = bodyLinkHandler((prefill) => useMailStore.getState().openCompose(prefill));

  if (message.bodyPending) {
    return (
      <div className="read-pending">
        {message.snippet && <p className="read-text">{message.snippet}</p>}
        {stalled ? (
          <p className="muted">
            Still fetching this message from the mail server.{" "}
            <button type="button" className="link-button" onClick={() => void useMailStore.getState().selectMessage(message.id)}>
              Try again
            </button>
          </p>
        ) : (
          <SkeletonList rows={3} />
        )}
      </div>
    );
  }
  if (message.bodyHtml) {
    return <HtmlBody message={message} html={message.bodyHtml} remoteImages={remoteImages} onClick={links} onMenu={onMenu} />;
  }
  if (message.bodyText) {
    return (
      <pre className="read-text" onClick={links}>
        <LinkedText text={message.bodyText} />
      </pre>
    );
  }
  return (
    <p className="read-empty muted">
      This message has no readable text.
      {hasListedAttachments ? " Its attachments are below." : " It may have been sent malformed."}
    </p>
  );
}
