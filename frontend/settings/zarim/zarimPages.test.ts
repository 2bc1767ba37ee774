import { afterEach, describe, expect, test } from "vitest";
import type { Role } from "../../core/contract/index.js";
import { buildActiveWorkspace, buildSessionBootstrap } from "../../core/contract/fixtures/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { hasCapability } from "../capability.js";
import { fallbackPageId, visiblePageIds } from "./zarimPages.js";

/** A session whose active workspace sends the capability list, or none at all. */
function session(role: Role, capabilities: string[] = [], noWorkspace = false) {
  const activeWorkspace = noWorkspace ? null : buildActiveWorkspace({ role, capabilities });
  useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace }) });
}
afterEach(() => useSessionStore.setState({ bootstrap: null }));

describe("hasCapability", () => {
  test.each([
    ["an empty list counts as none: the owner's role table", "OWNER", [], "mailbox.connect", true],
    ["an empty list counts as none: an admin lacks an owner's own", "ADMIN", [], "mailbox.connect", false],
    ["an empty list counts as none: an admin holds mailbox.grant", "ADMIN", [], "mailbox.grant", true],
    ["a member holds mail.read", "MEMBER", [], "mail.read", true],
    ["a non-empty list decides alone, against the role", "OWNER", ["mail.read"], "mailbox.grant", false],
    ["a non-empty list decides alone, for the role", "MEMBER", ["ai.change_caps"], "ai.change_caps", true],
    ["an unknown role holds nothing", "GUEST", [], "mail.read", false],
  ] as const)("%s", (_case, role, capabilities, capability, expected) => {
    session("OWNER", [...capabilities]);
    expect(hasCapability(role, capability)).toBe(expected);
  });

  test("no role and no capability list: every test fails", () => {
    session("OWNER", [], true);
    expect(hasCapability(null, "mail.read")).toBe(false);
  });

  test("reads the session anew at every call", () => {
    session("ADMIN");
    expect(hasCapability("ADMIN", "ai.change_caps")).toBe(false);
    session("ADMIN", ["ai.change_caps"]);
    expect(hasCapability("ADMIN", "ai.change_caps")).toBe(true);
  });
});

describe("the pages each user sees", () => {
  const all = ["workspace", "about", "mail", "storage", "ai", "identity", "delegation", "support"];
  test.each([
    ["the owner, by the role table", "OWNER", [], all, "workspace"],
    ["an admin, by the role table", "ADMIN", [], ["workspace", "about", "mail", "storage", "identity", "support"], "workspace"],
    ["a member, by the role table", "MEMBER", [], ["about"], "about"],
    ["an admin whose list holds ai.change_caps", "ADMIN", ["ai.change_caps"], ["about", "ai"], "about"],
    [
      "the owner whose list lacks mailbox.grant keeps delegation, which tests the role",
      "OWNER",
      ["members.manage"],
      ["about", "storage", "identity", "delegation", "support"],
      "about",
    ],
    ["an admin whose list holds everything still has no delegation", "ADMIN", ["mailbox.grant", "members.manage", "ai.change_caps"], all.filter((id) => id !== "delegation"), "workspace"],
  ] as const)("%s", (_case, role, capabilities, pages, fallback) => {
    session(role, [...capabilities]);
    expect(visiblePageIds(role)).toEqual(pages);
    expect(fallbackPageId(role)).toBe(fallback);
  });

  test("no role: only About, which is also the fallback", () => {
    session("OWNER", [], true);
    expect(visiblePageIds(null)).toEqual(["about"]);
    expect(fallbackPageId(null)).toBe("about");
  });
});
