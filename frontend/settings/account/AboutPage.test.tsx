import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { ClientPolicy } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import type * as Update from "../../core/update/index.js";
import type { UpdateProgress } from "../../core/update/index.js";
import { AboutPage, versionState } from "./AboutPage.js";

// One test stands in for the host's install; the others use the real one.
const host = vi.hoisted(() => ({ install: null as ((onProgress?: UpdateProgress) => Promise<void>) | null }));
vi.mock("../../core/update/index.js", async (importActual) => {
  const actual = await importActual<typeof Update>();
  return { ...actual, installUpdate: (onProgress?: UpdateProgress) => (host.install ?? actual.installUpdate)(onProgress) };
});

// The About page in the browser build, against the stand-in's version policy.

screenRig();
afterEach(() => {
  cleanup();
  host.install = null;
});

const policy = (changes: Partial<ClientPolicy>): ClientPolicy => ({
  minSupportedVersion: "1.0.0",
  latestVersion: "2.0.0",
  updateRequired: false,
  severity: "OPTIONAL",
  notes: null,
  publishedAt: null,
  channel: "stable",
  ...changes,
});

describe("the version state", () => {
  test.each([
    ["no policy", null, false, "ok"],
    ["the same version", policy({ latestVersion: "2.0.0" }), false, "ok"],
    ["an older published one", policy({ latestVersion: "1.9.9" }), false, "ok"],
    ["a newer optional one", policy({ latestVersion: "2.0.1" }), true, "warn"],
    ["a newer forced one", policy({ latestVersion: "2.1.0-beta", severity: "FORCED" }), true, "bad"],
  ])("%s", (_case, given, available, tone) => {
    expect(versionState(given, "2.0.0")).toMatchObject({ available, tone });
  });

  test("a policy without a channel speaks for stable", () => {
    expect(versionState(policy({ channel: "" }), "2.0.0").channel).toBe("stable");
  });
});

function withPolicy(changes: Partial<ClientPolicy>) {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap) throw new Error("no session");
  useSessionStore.setState({ bootstrap: { ...bootstrap, clientPolicy: policy(changes) } });
}

test("in the browser a check loads the session again and says updates come from the desktop app", async () => {
  // The session of this rig is set, not loaded: the check's refresh brings the newer policy here.
  const refresh = vi.fn(async () => withPolicy({ latestVersion: "99.0.0" }));
  useSessionStore.setState({ refresh });
  render(<AboutPage />);
  expect(screen.getByText("Zarim is up to date")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Check for updates" }));
  expect(await screen.findByText("Running in a browser — updates install from the desktop app.")).toBeTruthy();
  expect(refresh).toHaveBeenCalledOnce();
  expect(screen.getByText("Zarim 99.0.0 is available")).toBeTruthy();
});

test("in the browser the offered update ends with the desktop app's answer", async () => {
  withPolicy({ latestVersion: "99.0.0", severity: "RECOMMENDED", notes: "<b>Faster</b> search" });
  render(<AboutPage />);
  expect(screen.getByText("Recommended. You can carry on without it and be asked again later.")).toBeTruthy();
  expect(screen.getByText("<b>Faster</b> search").className).toBe("update-notes");
  fireEvent.click(screen.getByRole("button", { name: "Update" }));
  expect(await screen.findByText("Updates install from the desktop app. Download the latest build instead.")).toBeTruthy();
});

test("an install that fails after its download hides the bar and shows the host's answer", async () => {
  withPolicy({ latestVersion: "99.0.0" });
  let fail: (reason: Error) => void = () => undefined;
  host.install = (onProgress) => {
    onProgress?.(0);
    onProgress?.(1);
    return new Promise((_resolve, reject) => (fail = reject));
  };
  render(<AboutPage />);
  fireEvent.click(screen.getByRole("button", { name: "Update" }));
  expect(await screen.findByText("Downloading… Zarim restarts when it is done.")).toBeTruthy();
  fail(new Error("Installing updates is not supported on Linux"));
  expect(await screen.findByText("Installing updates is not supported on Linux")).toBeTruthy();
  expect(screen.queryByText("Downloading… Zarim restarts when it is done.")).toBeNull();
  expect(document.querySelector(".update-progress")).toBeNull();
});
