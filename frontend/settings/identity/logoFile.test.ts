import { describe, expect, test } from "vitest";
import { LOGO_TOO_LARGE, logoUpload } from "./logoFile.js";

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const JPEG = [0xff, 0xd8, 0xff, 0xe0];
/** A file of `size` bytes that begin as `start`, claiming `type`. */
const file = (size: number, type: string, start: readonly number[] = PNG) => {
  const bytes = new Uint8Array(size).fill(65);
  bytes.set(start.slice(0, size));
  return new File([bytes], "logo", { type });
};

describe("logoUpload", () => {
  test("exactly 1,000,000 bytes is sent, as standard base64", async () => {
    const upload = await logoUpload(file(1_000_000, "image/png"));
    expect(upload.mimeType).toBe("image/png");
    expect(atob(upload.contentBase64).length).toBe(1_000_000);
  });

  test("one byte more is refused", async () => {
    await expect(logoUpload(file(1_000_001, "image/png"))).rejects.toThrow(LOGO_TOO_LARGE);
  });

  test.each([
    ["a PNG claiming to be a JPEG", "image/jpeg", PNG, "image/png"],
    ["a JPEG of no claimed type", "", JPEG, "image/jpeg"],
  ])("%s is sent as the type its bytes are: %s", async (_case, type, start, sent) => {
    expect((await logoUpload(file(16, type, start))).mimeType).toBe(sent);
  });

  test.each([
    ["a text file claiming to be a PNG", "image/png", [...new TextEncoder().encode("hello")]],
    ["a GIF", "image/gif", [...new TextEncoder().encode("GIF89a")]],
    ["an empty file", "image/png", []],
  ])("%s is refused before it is sent", async (_case, type, start) => {
    await expect(logoUpload(file(start.length, type, start))).rejects.toThrow("Logo: use a PNG or JPEG image");
  });
});
