import { useState, type ChangeEvent, type DragEvent } from "react";
import { z } from "zod";
import { apiClient } from "../../core/api/index.js";
import { toBase64 } from "../../core/base64.js";
import { attachmentFromFile, type OutgoingAttachment } from "./attachments.js";
import { STORED_FILE_DRAG } from "../../core/desktop/index.js";

const StoredFileDrag = z.object({ fileId: z.string().min(1), filename: z.string(), mimeType: z.string() });

const carriesStoredFile = (event: DragEvent) => Array.from(event.dataTransfer.types).includes(STORED_FILE_DRAG);

async function attachmentFromDrop(data: string): Promise<OutgoingAttachment> {
  const file = StoredFileDrag.parse(JSON.parse(data));
  const bytes = await apiClient.fileBytes(file.fileId);
  return { filename: file.filename, mimeType: file.mimeType, contentBase64: toBase64(bytes) };
}

/** The attachment list of a message being written, with its three sources: picker, library drag, appends. */
export function useAttachments(initial: readonly OutgoingAttachment[]) {
  const [attachments, setAttachments] = useState<OutgoingAttachment[]>(() => [...initial]);
  const [dropping, setDropping] = useState(false);
  const append = (added: OutgoingAttachment[]) => setAttachments((list) => [...list, ...added]);

  // A picked file that cannot be read keeps the whole pick out.
  function pick(event: ChangeEvent<HTMLInputElement>) {
    const files = Array.from(event.target.files ?? []);
    event.target.value = "";
    Promise.all(files.map(attachmentFromFile)).then(append, () => {});
  }

  const dropTarget = {
    onDragEnter(event: DragEvent) {
      if (!carriesStoredFile(event)) return;
      event.preventDefault();
      setDropping(true);
    },
    onDragOver(event: DragEvent) {
      if (!carriesStoredFile(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = "copy";
      setDropping(true);
    },
    onDragLeave(event: DragEvent<HTMLElement>) {
      if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setDropping(false);
    },
    onDrop(event: DragEvent) {
      if (!carriesStoredFile(event)) return;
      event.preventDefault();
      setDropping(false);
      attachmentFromDrop(event.dataTransfer.getData(STORED_FILE_DRAG)).then((added) => append([added]), () => {});
    },
  };

  return {
    attachments,
    dropping,
    dropTarget,
    pick,
    append: (attachment: OutgoingAttachment) => append([attachment]),
    remove: (index: number) => setAttachments((list) => list.filter((_, at) => at !== index)),
  };
}
