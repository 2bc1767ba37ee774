export type PreviewKind = "image" | "text" | "pdf" | "unsupported";

const imageNames = [".png", ".jpg", ".jpeg", ".gif", ".webp", ".bmp", ".avif"];
const textNames = [".txt", ".csv", ".md", ".log", ".json", ".xml", ".ics"];

/** How a file is shown, by its media type or its name, tested as image, text, then PDF. */
export function previewKind(filename: string, mimeType: string): PreviewKind {
  const name = filename.toLowerCase();
  const type = mimeType.toLowerCase();
  const named = (endings: string[]) => endings.some((ending) => name.endsWith(ending));
  if (type.startsWith("image/") || named(imageNames)) return "image";
  if (type.startsWith("text/") || type === "application/json" || named(textNames)) return "text";
  if (type === "application/pdf" || name.endsWith(".pdf")) return "pdf";
  return "unsupported";
}
