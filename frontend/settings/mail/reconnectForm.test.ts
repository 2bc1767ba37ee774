import { describe, expect, test } from "vitest";
import { initialReconnectForm, reconnectReady, reconnectSettings, withKnownSettings } from "./reconnectForm.js";

const ready = { ...initialReconnectForm("desk@fjord.example"), password: "pw", imapHost: "imap.fjord.example", smtpHost: "smtp.fjord.example" };

describe("the settings a reconnection sends", () => {
  test.each([
    ["993 and 465: TLS from the start", "993", "465", { imapSecure: true, imapSecurity: "SSL", smtpSecure: true, smtpSecurity: "SSL" }],
    ["143 and 587: STARTTLS on both", "143", "587", { imapSecure: false, imapSecurity: "STARTTLS", smtpSecure: false, smtpSecurity: "STARTTLS" }],
    ["993 and 25", "993", "25", { imapSecure: true, imapSecurity: "SSL", smtpSecure: false, smtpSecurity: "STARTTLS" }],
    ["cleared ports count as 0", "", "", { imapPort: 0, smtpPort: 0, imapSecurity: "STARTTLS", smtpSecurity: "STARTTLS" }],
  ])("%s", (_case, imapPort, smtpPort, expected) => {
    const sent = reconnectSettings({ ...ready, imapPort, smtpPort });
    expect(sent).toMatchObject(expected);
    expect(sent).toMatchObject({ username: "desk@fjord.example", password: "pw" });
    expect(sent).not.toHaveProperty("smtpUsername");
  });
});

test("what the server keeps fills the fields it has, never the password", () => {
  const form = withKnownSettings(initialReconnectForm("desk@fjord.example"), {
    imapHost: "imap.host.example",
    imapPort: 143,
    smtpHost: "",
    username: "desk",
  });
  expect(form).toEqual({ username: "desk", password: "", imapHost: "imap.host.example", imapPort: "143", smtpHost: "", smtpPort: "465" });
});

test.each([
  ["complete", {}, true],
  ["no password", { password: "" }, false],
  ["no SMTP host", { smtpHost: "" }, false],
  ["no username", { username: "" }, false],
])("ready when %s", (_case, change, expected) => {
  expect(reconnectReady({ ...ready, ...change })).toBe(expected);
});
