import { vi } from "vitest";

/** One file the page handed to the browser as a download. */
export interface Download {
  name: string;
  type: string;
  text: () => Promise<string>;
}

/** Catches the downloads the page starts, in the order it starts them. */
export function catchDownloads(): Download[] {
  const made: Download[] = [];
  let blob: Blob | null = null;
  vi.spyOn(URL, "createObjectURL").mockImplementation((data) => {
    blob = data as Blob;
    return "blob:download";
  });
  vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => undefined);
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    const data = blob;
    if (data) made.push({ name: this.download, type: data.type, text: () => data.text() });
  });
  return made;
}
