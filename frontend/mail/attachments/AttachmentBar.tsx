import { Suspense, useEffect, useRef, useState, type MouseEvent } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Attachment } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { attachmentByteCache } from "./attachmentBytes.js";
import { useAttachmentScreens } from "./attachmentScreens.js";
import { attachmentIcon, fileErrorText, formatSize } from "./fileNames.js";
import { saveToDownloads } from "../../core/desktop/index.js";

export const CLICK_DELAY_MS = 230;

export interface AttachmentBarProps {
  attachments: Attachment[];
  referenceId: string | null;
}

interface Note {
  text: string;
  failed: boolean;
  serial: number;
}

/** The strip of a message's attachments; the reader makes a new one for each message. */
export function AttachmentBar({ attachments, referenceId }: AttachmentBarProps) {
  const { FilePreview, SendToFinanceDrawer } = useAttachmentScreens();
  const [bytesOf] = useState(attachmentByteCache);
  const [preview, setPreview] = useState<Attachment | null>(null);
  const [finance, setFinance] = useState<Attachment | null>(null);
  const write = useWrite<string>();
  const [note, setNote] = useState<Note | null>(null);
  const [kept, setKept] = useState<ReadonlySet<string>>(() => new Set());
  const pending = useRef<{ id: string; timer: ReturnType<typeof setTimeout> } | null>(null);

  const cancelPending = () => {
    if (pending.current) clearTimeout(pending.current.timer);
    pending.current = null;
  };
  useEffect(() => cancelPending, []);

  const show = (text: string, failed: boolean) => setNote((last) => ({ text, failed, serial: (last?.serial ?? 0) + 1 }));

  const click = (attachment: Attachment) => {
    const last = pending.current;
    cancelPending();
    if (last?.id === attachment.id) return;
    const timer = setTimeout(() => {
      pending.current = null;
      setPreview(attachment);
    }, CLICK_DELAY_MS);
    pending.current = { id: attachment.id, timer };
  };

  // One file at a time; how it went shows in the bar's note.
  const busyWith = (attachment: Attachment, work: (api: ApiClient) => Promise<string | null>) => {
    cancelPending();
    return write.run(attachment.id, async (api) => {
      try {
        const done = await work(api);
        if (done !== null) show(done, false);
      } catch (failure) {
        show(fileErrorText(failure), true);
      }
    });
  };

  const save = (attachment: Attachment) =>
    busyWith(attachment, async () => {
      const saved = await saveToDownloads(await bytesOf(attachment.id), attachment.filename);
      if (!saved) return null;
      return saved.inDownloads ? `${saved.name} saved to Downloads` : `${saved.name} saved`;
    });

  const keep = (attachment: Attachment) =>
    busyWith(attachment, async (api) => {
      await api.keepAttachment(attachment.id, referenceId);
      setKept((ids) => new Set(ids).add(attachment.id));
      return `${attachment.filename} ${referenceId ? "kept against this reference" : "kept in Documents"}`;
    });

  const openPreview = (attachment: Attachment) => {
    cancelPending();
    setPreview(attachment);
  };

  const openFinance = (attachment: Attachment) => {
    cancelPending();
    setFinance(attachment);
  };

  // The buttons act alone: their clicks never reach the card's preview or save.
  const alone = (event: MouseEvent) => event.stopPropagation();

  return (
    <div className="attachment-bar">
      <span className="attachment-bar-count">
        <Icon name="paperclip" size={13} />
        {attachments.length}
      </span>
      <div className="attachment-bar-strip">
        {attachments.map((attachment) => {
          const busy = write.running === attachment.id;
          const isKept = kept.has(attachment.id);
          const name = attachment.filename;
          return (
            // The card is a group of side-by-side buttons: the file itself (a click previews after the
            // double-click delay, Enter or Space at once; a double-click anywhere on the card saves)
            // and its actions.
            <div
              key={attachment.id}
              className={`attachment-card${busy ? " is-busy" : ""}`}
              role="group"
              aria-label={name}
              title={name}
              onClick={() => click(attachment)}
              onDoubleClick={() => void save(attachment)}
            >
              <button
                type="button"
                className="attachment-open"
                onKeyDown={(event) => {
                  if (event.key !== "Enter" && event.key !== " ") return;
                  event.preventDefault();
                  openPreview(attachment);
                }}
              >
                <Icon name={attachmentIcon(attachment)} size={15} />
                <span className="attachment-name" dir="auto">
                  {name}
                </span>
                <span className="attachment-size muted">{busy ? "Saving…" : formatSize(attachment.sizeBytes)}</span>
              </button>
              <span className="attachment-actions" onDoubleClick={alone}>
                <button
                  type="button"
                  className="icon-button"
                  title="Preview"
                  aria-label={`Preview ${name}`}
                  onClick={(event) => {
                    alone(event);
                    openPreview(attachment);
                  }}
                >
                  <Icon name="eye" size={14} />
                </button>
                <button
                  type="button"
                  className="icon-button"
                  title="Save to Downloads"
                  aria-label={`Save ${name} to Downloads`}
                  onClick={(event) => {
                    alone(event);
                    void save(attachment);
                  }}
                >
                  <Icon name="download" size={14} />
                </button>
                <button
                  type="button"
                  className="icon-button"
                  title="Send to Finance — review the extracted fields first"
                  aria-label={`Send ${name} to Finance`}
                  onClick={(event) => {
                    alone(event);
                    openFinance(attachment);
                  }}
                >
                  <Icon name="receipt" size={14} />
                </button>
                <button
                  type="button"
                  className={`icon-button${isKept ? " is-on" : ""}`}
                  title={isKept ? "Kept as a document" : "Keep this as a document Zarim holds"}
                  aria-label={`Keep ${name} as a document`}
                  disabled={isKept}
                  onClick={(event) => {
                    alone(event);
                    void keep(attachment);
                  }}
                >
                  <Icon name={isKept ? "check" : "archive"} size={14} />
                </button>
              </span>
            </div>
          );
        })}
      </div>
      {note && (
        <div
          key={note.serial}
          className={`attachment-note${note.failed ? " is-failed" : ""}`}
          role="status"
          onAnimationEnd={() => setNote(null)}
        >
          <Icon name={note.failed ? "alert" : "check"} size={13} />
          {note.text}
        </div>
      )}
      <Suspense fallback={null}>
        {preview && (
          <FilePreview
            filename={preview.filename}
            mimeType={preview.mimeType}
            bytes={() => bytesOf(preview.id)}
            onClose={() => setPreview(null)}
          />
        )}
        {finance && (
          <SendToFinanceDrawer attachmentId={finance.id} onClose={() => setFinance(null)} />
        )}
      </Suspense>
    </div>
  );
}
