import { createRoot } from "react-dom/client";
import { FilePreview, type FilePreviewProps } from "../preview/FilePreview.js";

// Browser tests mount the preview by itself, with what a host would pass; closing it unmounts it,
// as closing the preview of a screen does.
export function mountPreview(props: Omit<FilePreviewProps, "onClose" | "bytes"> & { bytes: Uint8Array }): void {
  const holder = document.createElement("div");
  document.body.append(holder);
  const root = createRoot(holder);
  const close = () => {
    root.unmount();
    holder.remove();
  };
  root.render(<FilePreview {...props} bytes={async () => props.bytes} onClose={close} />);
}
