import { describe, expect, it } from "vitest";
import { buildMailbox, buildSendRequest, omit } from "./fixtures";
import { MailBootstrap, Mailbox, SendRequest, SetAiWindowRequest } from "./mailRecords";

describe("SendRequest", () => {
  const base = { mailboxId: "00000000-0000-4000-8000-000000000001", to: ["carla@hotel.example"] };
  const addresses = (count: number) => Array.from({ length: count }, (_, i) => `guest${i}@hotel.example`);
  const attachment = { filename: "a.pdf", mimeType: "application/pdf", contentBase64: "JVBERi0=" };

  it("fills what the sender leaves out with the defaults", () => {
    expect(SendRequest.parse(base)).toEqual({
      ...base,
      cc: [],
      bcc: [],
      subject: "",
      bodyHtml: null,
      bodyText: null,
      inReplyToEmailId: null,
      referenceId: null,
      attachments: [],
      sendAfter: null,
      enquiry: null,
    });
  });

  it.each([
    ["no recipient", { to: [] }, false],
    ["50 recipients", { to: addresses(50) }, true],
    ["51 recipients", { to: addresses(51) }, false],
    ["51 in cc", { cc: addresses(51) }, false],
    ["20 attachments", { attachments: Array(20).fill(attachment) }, true],
    ["21 attachments", { attachments: Array(21).fill(attachment) }, false],
    ["an address outside the pattern", { to: ["not-an-address"] }, false],
    ["a send moment with an offset", { sendAfter: "2025-03-14T10:00:00+01:00" }, false],
    ["a send moment in UTC", { sendAfter: "2025-03-14T10:00:00.000Z" }, true],
    ["an enquiry expected on a day that does not exist", { enquiry: { askType: "PRICE" as const, expectedBy: "2025-02-30", setId: null } }, false],
  ])("with %s: %s", (_name, change, ok) => {
    expect(SendRequest.safeParse({ ...buildSendRequest(), ...change }).success).toBe(ok);
  });
});

describe("SetAiWindowRequest", () => {
  it.each([
    [30, true],
    [90, true],
    [365, true],
    [null, true],
    [60, false],
    [-1, false],
  ])("windowDays %j: %s", (windowDays, ok) => {
    expect(SetAiWindowRequest.safeParse({ windowDays }).success).toBe(ok);
  });
});

describe("mail answers", () => {
  it("takes a mailbox without a level and a whole-history window", () => {
    const mailbox = omit(buildMailbox({ aiWindowDays: -1 }), "level");
    expect(Mailbox.safeParse(mailbox).success).toBe(true);
  });

  it("takes a mail bootstrap whose lists are absent", () => {
    expect(MailBootstrap.safeParse({}).success).toBe(true);
  });
});
