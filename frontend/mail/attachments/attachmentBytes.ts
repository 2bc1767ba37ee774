import { apiClient } from "../../core/api/index.js";

export function decodeBase64(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/** Fetches each attachment's bytes once; later calls answer from the cache. */
export function attachmentByteCache() {
  const cache = new Map<string, Uint8Array<ArrayBuffer>>();
  return async (attachmentId: string): Promise<Uint8Array<ArrayBuffer>> => {
    const held = cache.get(attachmentId);
    if (held) return held;
    const bytes = decodeBase64((await apiClient.attachment(attachmentId)).contentBase64);
    cache.set(attachmentId, bytes);
    return bytes;
  };
}
