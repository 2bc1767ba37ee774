import { describe, expect, test } from "vitest";
import { LOGO_TOO_LARGE, logoUpload } from "./logoFile.js";

const file = (size: number, type: string) => new File([new Uint8Array(size).fill(65)], "logo", { type });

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
    ["image/jpeg", "image/jpeg"],
    ["image/gif", "image/jpeg"],
    ["", "image/jpeg"],
  ])("a file of type %o is sent as %s", async (type, sent) => {
    expect((await logoUpload(file(3, type))).mimeType).toBe(sent);
  });
});
