import { describe, expect, test } from "vitest";
import { hostingPresets } from "./hostingPresets.js";
import { providerSetups } from "./providerSetups.js";
import {
  changeSecurity,
  choosePreset,
  editAddress,
  editImapHost,
  formReady,
  initialForm,
  securityFields,
  securityOfPort,
  serverSettings,
  type ServerForm,
} from "./serverForm.js";

const blank = (changes: Partial<ServerForm> = {}): ServerForm => ({ ...initialForm(providerSetups.imap), ...changes });
const preset = (id: string) => {
  const found = hostingPresets.find((p) => p.id === id);
  if (!found) throw new Error(id);
  return found;
};
const typeEach = (form: ServerForm, text: string, edit: (form: ServerForm, value: string) => ServerForm) =>
  [...text].reduce((current, _char, i) => edit(current, text.slice(0, i + 1)), form);

describe("starting values", () => {
  test.each([
    ["google", "imap.gmail.com", "993", "smtp.gmail.com", "465", "SSL"],
    ["microsoft", "outlook.office365.com", "993", "smtp.office365.com", "587", "STARTTLS"],
    ["imap", "", "993", "", "587", "STARTTLS"],
  ] as const)("%s", (id, imapHost, imapPort, smtpHost, smtpPort, smtpSecurity) => {
    expect(initialForm(providerSetups[id])).toMatchObject({ imapHost, imapPort, imapSecurity: "SSL", smtpHost, smtpPort, smtpSecurity, kind: "SHARED", presetId: "custom" });
  });
});

describe("a security change moves a port still at its usual number", () => {
  test.each([
    ["IMAP SSL to STARTTLS at 993", "imap", { imapPort: "993" }, "STARTTLS", "143"],
    ["IMAP SSL to STARTTLS at a typed port", "imap", { imapPort: "1993" }, "STARTTLS", "1993"],
    ["IMAP STARTTLS to NONE at 143", "imap", { imapSecurity: "STARTTLS", imapPort: "143" }, "NONE", "143"],
    ["SMTP SSL to NONE at 465", "smtp", { smtpSecurity: "SSL", smtpPort: "465" }, "NONE", "25"],
    ["SMTP STARTTLS to SSL at 587", "smtp", { smtpPort: "587" }, "SSL", "465"],
    ["SMTP STARTTLS to SSL at a typed port", "smtp", { smtpPort: "2525" }, "SSL", "2525"],
  ] as const)("%s", (_name, protocol, start, security, port) => {
    const changed = changeSecurity(blank(start), protocol, security);
    expect(protocol === "imap" ? [changed.imapSecurity, changed.imapPort] : [changed.smtpSecurity, changed.smtpPort]).toEqual([security, port]);
  });
});

describe("fields that follow others until typed by hand", () => {
  test.each([
    ["empty", "", "", "imap.fjord.example", "smtp.fjord.example"],
    ["equal to the old IMAP host", "mail.fjord.example", "mail.fjord.example", "mail2.fjord.example", "mail2.fjord.example"],
    ["the smtp. form of the old IMAP host", "imap.fjord.example", "smtp.fjord.example", "imap.other.example", "smtp.other.example"],
    ["typed by hand", "imap.fjord.example", "relay.fjord.example", "imap.other.example", "relay.fjord.example"],
  ])("an SMTP host %s", (_name, imapHost, smtpHost, newImap, expected) => {
    expect(editImapHost(blank({ imapHost, smtpHost }), newImap).smtpHost).toBe(expected);
  });

  test("typing the IMAP host letter by letter keeps the SMTP host in step; a hand-typed one survives", () => {
    const typed = typeEach(blank(), "imap.fjord.example", editImapHost);
    expect(typed.smtpHost).toBe("smtp.fjord.example");
    const byHand = { ...typed, smtpHost: "relay.fjord.example" };
    expect(typeEach(byHand, "imap.other.example", editImapHost).smtpHost).toBe("relay.fjord.example");
  });

  test("the display name follows the address's local part until typed by hand", () => {
    const typed = typeEach(blank(), "desk@fjord.example", editAddress);
    expect(typed.displayName).toBe("desk");
    expect(editAddress({ ...typed, displayName: "Front desk" }, "bookings@fjord.example").displayName).toBe("Front desk");
  });
});

describe("hosting presets", () => {
  test("a preset sets both servers; custom afterwards keeps them", () => {
    const chosen = choosePreset(blank(), preset("hostinger"));
    expect(chosen).toMatchObject({ imapHost: "imap.hostinger.com", imapPort: "993", imapSecurity: "SSL", smtpHost: "smtp.hostinger.com", smtpPort: "465", smtpSecurity: "SSL" });
    expect(choosePreset(chosen, preset("custom"))).toEqual({ ...chosen, presetId: "custom" });
  });
});

describe("readiness", () => {
  const ready = { address: "desk@fjord.example", password: "pw", imapHost: "imap.fjord.example", smtpHost: "smtp.fjord.example" };
  test.each([
    ["everything needed", {}, true],
    ["an address without @", { address: "desk" }, false],
    ["no password", { password: "" }, false],
    ["no IMAP host", { imapHost: "" }, false],
    ["no SMTP host", { smtpHost: "" }, false],
    ["a port out of range (the server checks it)", { imapPort: "70000" }, true],
  ])("%s", (_name, changes, expected) => {
    expect(formReady(blank({ ...ready, ...changes }))).toBe(expected);
  });
});

describe("the settings record", () => {
  const base = blank({ address: "desk@fjord.example", password: "pw", imapHost: "imap.f.example", smtpHost: "smtp.f.example", smtpSecurity: "NONE", smtpPort: "25" });
  test.each([
    ["a different sign-in not ticked", { smtpUsername: "relay", smtpPassword: "rp" }, {}],
    ["ticked with both given", { separateSmtpSignIn: true, smtpUsername: "relay", smtpPassword: "rp" }, { smtpUsername: "relay", smtpPassword: "rp" }],
    ["ticked with the password left empty", { separateSmtpSignIn: true, smtpUsername: "relay" }, { smtpUsername: "relay" }],
  ])("%s", (_name, changes, extra) => {
    expect(serverSettings({ ...base, ...changes })).toEqual({
      imapHost: "imap.f.example", imapPort: 993, imapSecure: true, imapSecurity: "SSL",
      smtpHost: "smtp.f.example", smtpPort: 25, smtpSecure: false, smtpSecurity: "NONE",
      username: "desk@fjord.example", password: "pw", ...extra,
    });
  });
});

describe("security that follows the port", () => {
  test.each([
    ["imap", 993, "SSL", true],
    ["imap", 143, "STARTTLS", false],
    ["imap", 1143, "STARTTLS", false],
    ["smtp", 465, "SSL", true],
    ["smtp", 587, "STARTTLS", false],
    ["smtp", 25, "STARTTLS", false],
  ] as const)("%s on %i is %s", (protocol, port, security, implicitTls) => {
    expect(securityOfPort(protocol, port)).toBe(security);
    const fields = protocol === "imap" ? securityFields(security, "SSL") : securityFields("SSL", security);
    expect(protocol === "imap" ? fields.imapSecure : fields.smtpSecure).toBe(implicitTls);
  });

  test("a STARTTLS form never sends the implicit-TLS flag", () => {
    const form = blank({ address: "a@b.example", password: "pw", imapSecurity: "STARTTLS", imapPort: "143", smtpSecurity: "STARTTLS", smtpPort: "587" });
    expect(serverSettings(form)).toMatchObject({ imapSecure: false, imapSecurity: "STARTTLS", smtpSecure: false, smtpSecurity: "STARTTLS" });
  });
});
