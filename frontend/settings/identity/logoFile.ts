import { imageTypeOf, NOT_A_LOGO_IMAGE } from "../../core/contract/index.js";
import { toBase64 } from "../../core/base64.js";

export const LOGO_MAX_BYTES = 1_000_000;
export const LOGO_TOO_LARGE = "Keep the logo under 1 MB";

export type LogoType = "image/png" | "image/jpeg";

/** A chosen file as the server takes a logo, its type read from its bytes; a file that is no PNG or JPEG is refused. */
export async function logoUpload(file: File): Promise<{ contentBase64: string; mimeType: LogoType }> {
  if (file.size > LOGO_MAX_BYTES) throw new Error(LOGO_TOO_LARGE);
  const bytes = await file.arrayBuffer();
  const mimeType = imageTypeOf(new Uint8Array(bytes));
  if (!mimeType) throw new Error(`Logo: ${NOT_A_LOGO_IMAGE}`);
  return { contentBase64: toBase64(bytes), mimeType };
}
