const BASE64_SLICE = 8_192;

/** Standard Base64 with padding; the bytes pass to the character conversion in bounded slices. */
export function toBase64(bytes: ArrayBuffer): string {
  const view = new Uint8Array(bytes);
  let binary = "";
  for (let i = 0; i < view.length; i += BASE64_SLICE) binary += String.fromCharCode(...view.subarray(i, i + BASE64_SLICE));
  return btoa(binary);
}
