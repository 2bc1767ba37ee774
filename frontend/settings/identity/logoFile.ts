import { toBase64 } from "../../core/base64.js";

export const LOGO_MAX_BYTES = 1_000_000;
export const LOGO_TOO_LARGE = "Keep the logo under 1 MB";

export type LogoType = "image/png" | "image/jpeg";

/** A chosen file as the server takes a logo; a type other than PNG is sent as JPEG and the server decides. */
export async function logoUpload(file: File): Promise<{ contentBase64: string; mimeType: LogoType }> {
  if (file.size > LOGO_MAX_BYTES) throw new Error(LOGO_TOO_LARGE);
  return { contentBase64: toBase64(await file.arrayBuffer()), mimeType: file.type === "image/png" ? "image/png" : "image/jpeg" };
}
