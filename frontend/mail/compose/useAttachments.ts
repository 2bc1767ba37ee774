import { useEffect, useRef, useState, type ChangeEvent, type DragEvent } from "react";
import { z } from "zod";
import { apiClient } from "../../core/api/index.js";
import { toBase64 } from "../../core/base64.js";
import { attachmentFromFile, type OutgoingAttachment } from "./attachments.js";
import { droppedFileName, isDesktop, onFilesDropped, readFile, STORED_FILE_DRAG, type FileDrop } from "../../core/desktop/index.js";

const StoredFileDrag = z.object({ fileId: z.string().min(1), filename: z.string(), mimeType: z.string() });

const carries = (event: DragEvent, kind: string) => Array.from(event.dataTransfer.types).includes(kind);
const carriesStoredFile = (event: DragEvent) => carries(event, STORED_FILE_DRAG);
// In the desktop shell files from this computer are dropped through the shell, which hands their
// paths over (the page would otherwise paste their addresses into the body). The Windows web view
// lists them as "Files"; the Linux one only as an address list whose file addresses it keeps from
// the page, so that list reads as empty.
const mayCarryDesktopFiles = (event: DragEvent) => isDesktop() && (carries(event, "Files") || carries(event, "text/uri-list"));
// Known once dropped: an address list the page can read holds a link, which is left to the page.
const carriesDesktopFiles = (event: DragEvent) => {
  if (!isDesktop()) return false;
  if (carries(event, "Files")) return true;
  const addresses = event.dataTransfer
    .getData("text/uri-list")
    .split(/\r?\n/)
    .filter((line) => line.trim() !== "" && !line.startsWith("#"));
  return carries(event, "text/uri-list") && addresses.every((address) => address.startsWith("file:"));
};
const accepted = (event: DragEvent) => carriesStoredFile(event) || mayCarryDesktopFiles(event);

async function attachmentFromDrop(data: string): Promise<OutgoingAttachment> {
  const file = StoredFileDrag.parse(JSON.parse(data));
  const bytes = await apiClient.fileBytes(file.fileId);
  return { filename: file.filename, mimeType: file.mimeType, contentBase64: toBase64(bytes) };
}

async function attachmentFromPath(path: string): Promise<OutgoingAttachment> {
  return { filename: droppedFileName(path), mimeType: "application/octet-stream", contentBase64: toBase64(await readFile(path)) };
}

/** The attachment list of a message being written, with its sources: picker, library drag, files dropped on the desktop window, appends. */
export function useAttachments(initial: readonly OutgoingAttachment[]) {
  const [attachments, setAttachments] = useState<OutgoingAttachment[]>(() => [...initial]);
  const [dropping, setDropping] = useState(false);
  // The panel a drag was last over: files the shell reports dropped inside it are attached.
  const panel = useRef<Element | null>(null);
  const append = (added: OutgoingAttachment[]) => setAttachments((list) => [...list, ...added]);

  useEffect(() => {
    if (!isDesktop()) return;
    let stop: (() => void) | null = null;
    let gone = false;
    // As with a pick, a dropped file that cannot be read (a folder) keeps the whole drop out.
    const dropped = (drop: FileDrop) => {
      const at = document.elementFromPoint(drop.x, drop.y);
      if (!at || !panel.current?.contains(at)) return;
      Promise.all(drop.paths.map(attachmentFromPath)).then((added) => setAttachments((list) => [...list, ...added]), () => {});
    };
    void onFilesDropped(dropped).then(
      (unlisten) => (gone ? unlisten() : (stop = unlisten)),
      () => {},
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, []);

  // A picked file that cannot be read keeps the whole pick out.
  function pick(event: ChangeEvent<HTMLInputElement>) {
    const files = Array.from(event.target.files ?? []);
    event.target.value = "";
    Promise.all(files.map(attachmentFromFile)).then(append, () => {});
  }

  const dropTarget = {
    onDragEnter(event: DragEvent) {
      if (!accepted(event)) return;
      event.preventDefault();
      panel.current = event.currentTarget;
      setDropping(true);
    },
    onDragOver(event: DragEvent) {
      if (!accepted(event)) return;
      event.preventDefault();
      panel.current = event.currentTarget;
      event.dataTransfer.dropEffect = "copy";
      setDropping(true);
    },
    onDragLeave(event: DragEvent<HTMLElement>) {
      if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setDropping(false);
    },
    onDrop(event: DragEvent) {
      setDropping(false);
      if (!carriesStoredFile(event) && !carriesDesktopFiles(event)) return;
      event.preventDefault();
      if (!carriesStoredFile(event)) return;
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
