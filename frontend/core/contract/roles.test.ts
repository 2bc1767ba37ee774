import { describe, expect, it } from "vitest";
import { Capability, OwnerReservedCapabilities, Role, roleHasCapability, workspaceHasCapability } from "./roles";

const table: Record<Role, Capability[]> = {
  OWNER: [...Capability.options],
  ADMIN: [
    "mail.read",
    "mail.send",
    "work.write",
    "mailbox.grant",
    "members.manage",
    "contacts.approve",
    "rules.activate",
    "rules.propose",
  ],
  MEMBER: ["mail.read", "mail.send", "work.write", "rules.propose"],
};

describe("roleHasCapability", () => {
  it.each(Role.options)("gives %s exactly its row of the role table", (role) => {
    const held = Capability.options.filter((capability) => roleHasCapability(role, capability));
    expect(held).toEqual(table[role]);
  });

  it("gives the owner-reserved capabilities to the owner alone", () => {
    for (const capability of OwnerReservedCapabilities) {
      expect(Role.options.filter((role) => roleHasCapability(role, capability))).toEqual(["OWNER"]);
    }
    expect(OwnerReservedCapabilities).toEqual([
      "ai.view_cost",
      "ai.change_caps",
      "team.view_others",
      "mailbox.connect",
      "members.create",
      "org.transfer",
    ]);
  });

  it.each(["owner", "GUEST", "", "toString", "__proto__"])("gives the unknown role %j nothing", (role) => {
    expect(Capability.options.some((capability) => roleHasCapability(role, capability))).toBe(false);
    expect(roleHasCapability(role, "constructor")).toBe(false);
  });

  it("compares capabilities exactly", () => {
    expect(roleHasCapability("OWNER", "MAIL.READ")).toBe(false);
    expect(roleHasCapability("OWNER", "mail.read ")).toBe(false);
  });
});

describe("workspaceHasCapability", () => {
  it.each([
    ["an admin with an empty list falls back to the table", { role: "ADMIN", capabilities: [] }, "members.manage", true],
    ["the table gives an admin mailbox.grant", { role: "ADMIN", capabilities: [] }, "mailbox.grant", true],
    ["the table keeps members.create from an admin", { role: "ADMIN", capabilities: [] }, "members.create", false],
    ["an absent list falls back to the table", { role: "MEMBER" }, "mail.send", true],
    ["a null list falls back to the table", { role: "MEMBER", capabilities: null }, "mailbox.grant", false],
    ["a delegation in a non-empty list counts", { role: "MEMBER", capabilities: ["mail.read", "mailbox.connect"] }, "mailbox.connect", true],
    ["a non-empty list decides alone for an owner", { role: "OWNER", capabilities: ["mail.read"] }, "org.transfer", false],
    ["a non-empty list holds texts outside the vocabulary", { role: "MEMBER", capabilities: ["reports.export"] }, "reports.export", true],
    ["without a role and a list nothing is held", { role: null, capabilities: [] }, "mail.read", false],
  ])("%s", (_name, workspace, capability, held) => {
    expect(workspaceHasCapability(workspace, capability)).toBe(held);
  });

  it("holds nothing without an active workspace", () => {
    expect(workspaceHasCapability(null, "mail.read")).toBe(false);
    expect(workspaceHasCapability(undefined, "mail.read")).toBe(false);
  });
});
