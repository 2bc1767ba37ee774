import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import type { ClientPolicy } from "../../core/contract/index.js";
import { buildClientPolicy, buildSessionBootstrap } from "../../core/contract/fixtures/index.js";
import { createFakeHost, type FakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { useSessionStore } from "../../core/session/index.js";
import { UpdateNotice, UpdateRequiredScreen } from "./index.js";

let host: FakeHost | undefined;

afterEach(() => {
  cleanup();
  host?.uninstall();
  host = undefined;
  useSessionStore.setState({ bootstrap: null });
  localStorage.clear();
});

function offer(policy: Partial<ClientPolicy>) {
  act(() => useSessionStore.setState({ bootstrap: buildSessionBootstrap({ clientPolicy: buildClientPolicy(policy) }) }));
}

// What the notice shows: the dialog, the strip or nothing.
function shown(): "dialog" | "strip" | "nothing" {
  if (screen.queryByRole("dialog", { name: "Update available" })) return "dialog";
  if (document.querySelector(".update-strip")) return "strip";
  return "nothing";
}

const click = (name: string) => fireEvent.click(screen.getByRole("button", { name }));

// An updater whose download reports the given messages and then waits to be let go.
function desktopUpdater(messages: unknown[]): { finish(failure?: string): void } {
  const fake = createFakeHost();
  let finish: (failure?: string) => void = () => {};
  fake.handle("plugin:updater|check", () => ({ rid: 1, version: "0.3.0" }));
  fake.handle("plugin:updater|download_and_install", ({ onEvent }) => {
    for (const message of messages) fake.callBack(Number(onEvent), message);
    return new Promise((resolve, reject) => (finish = (failure) => (failure ? reject(failure) : resolve(null))));
  });
  fake.handle("plugin:process|restart", () => null);
  fake.install();
  host = fake;
  return { finish: (failure) => finish(failure) };
}

describe("UpdateNotice", () => {
  test.each<[string, Partial<ClientPolicy> | null, ReturnType<typeof shown>]>([
    ["no session", null, "nothing"],
    ["the client's own version, recommended", { latestVersion: "0.2.1", severity: "RECOMMENDED" }, "nothing"],
    ["an older version", { latestVersion: "0.2.0", severity: "RECOMMENDED" }, "nothing"],
    ["a required update (the router's screen shows instead)", { latestVersion: "0.3.0", updateRequired: true, severity: "FORCED" }, "nothing"],
    ["a recommended update", { latestVersion: "0.3.0", severity: "RECOMMENDED" }, "dialog"],
    ["an optional update", { latestVersion: "0.3.0", severity: "OPTIONAL" }, "strip"],
    ["a forced update that is not required", { latestVersion: "0.3.0", severity: "FORCED" }, "strip"],
  ])("%s: %s", (_name, policy, expected) => {
    if (policy) offer(policy);
    render(<UpdateNotice />);
    expect(shown()).toBe(expected);
  });

  test("the dialog names the versions and the notes, shown as text", () => {
    offer({ latestVersion: "0.3.0", severity: "RECOMMENDED", notes: "<b>Faster</b> search" });
    render(<UpdateNotice />);
    expect(screen.getByRole("heading").textContent).toBe("Zarim 0.3.0 is ready");
    expect(document.querySelector(".update-notes")?.textContent).toBe("<b>Faster</b> search");
    expect(screen.getByText(/^You are on 0\.2\.1\. This update is recommended/)).toBeTruthy();
    expect(screen.getByRole("button", { name: "Update" })).toBeTruthy();
  });

  test("Later turns the dialog into the strip until another version is offered", () => {
    offer({ latestVersion: "0.3.0", severity: "RECOMMENDED" });
    render(<UpdateNotice />);
    click("Later");
    expect(shown()).toBe("strip");
    offer({ latestVersion: "0.3.0", severity: "RECOMMENDED", notes: "again" });
    expect(shown()).toBe("strip");
    offer({ latestVersion: "0.3.1", severity: "RECOMMENDED" });
    expect(shown()).toBe("dialog");
  });

  test("a skipped version shows the strip, after a restart too, and the next version asks again", () => {
    offer({ latestVersion: "0.3.0", severity: "RECOMMENDED" });
    const first = render(<UpdateNotice />);
    click("Skip this version");
    expect(shown()).toBe("strip");
    expect(localStorage.getItem("pelu.update.skipped")).toBe("0.3.0");
    first.unmount();
    render(<UpdateNotice />);
    expect(shown()).toBe("strip");
    offer({ latestVersion: "0.4.0", severity: "RECOMMENDED" });
    expect(shown()).toBe("dialog");
  });

  test("an optional strip dismissed stays away until another version is offered", () => {
    offer({ latestVersion: "0.3.0" });
    render(<UpdateNotice />);
    click("Dismiss");
    expect(shown()).toBe("nothing");
    offer({ latestVersion: "0.3.0", notes: "same version" });
    expect(shown()).toBe("nothing");
    offer({ latestVersion: "0.3.1" });
    expect(shown()).toBe("strip");
  });

  test("a forced strip has no dismiss", () => {
    offer({ latestVersion: "0.3.0", severity: "FORCED" });
    render(<UpdateNotice />);
    expect(screen.queryByRole("button", { name: "Dismiss" })).toBeNull();
  });

  test("in a browser the install fails at once with its reason, and can be tried again", async () => {
    offer({ latestVersion: "0.3.0" });
    render(<UpdateNotice />);
    click("Update now");
    const error = await screen.findByText("Updates install from the desktop app. Download the latest build instead.");
    expect(error.className).toBe("update-strip-error");
    expect(screen.getByRole("button", { name: "Update now" })).toHaveProperty("disabled", false);
  });

  test("the dialog's install shows its progress, and its failure in place of the track", async () => {
    const updater = desktopUpdater([
      { event: "Started", data: { contentLength: 400 } },
      { event: "Progress", data: { chunkLength: 150 } },
    ]);
    offer({ latestVersion: "0.3.0", severity: "RECOMMENDED" });
    render(<UpdateNotice />);
    click("Update and restart");
    await waitFor(() => expect(document.querySelector<HTMLElement>(".progress-fill")?.style.width).toBe("38%"));
    expect(screen.getByRole("button", { name: "Updating…" })).toHaveProperty("disabled", true);
    expect(screen.getByText("Downloading… the app restarts when it is done.")).toBeTruthy();
    await act(async () => updater.finish("The signature verification failed"));
    expect(document.querySelector(".auth-error")?.textContent).toBe("The signature verification failed");
    expect(screen.getByRole("button", { name: "Update and restart" })).toHaveProperty("disabled", false);
  });

  test("a download of unknown size shows no track once it has started", async () => {
    desktopUpdater([
      { event: "Started", data: { contentLength: null } },
      { event: "Progress", data: { chunkLength: 150 } },
    ]);
    offer({ latestVersion: "0.3.0" });
    render(<UpdateNotice />);
    click("Update now");
    await waitFor(() => expect(host?.calls.map((call) => call.cmd)).toContain("plugin:updater|download_and_install"));
    await act(async () => {});
    expect(screen.getByRole("button", { name: "Updating…" })).toBeTruthy();
    expect(document.querySelector(".progress-track")).toBeNull();
  });
});

describe("UpdateRequiredScreen", () => {
  const policy = buildClientPolicy({ minSupportedVersion: "0.3.0", latestVersion: "0.3.2", updateRequired: true, severity: "FORCED" });

  test("names the versions; in a browser it offers no install", () => {
    render(<UpdateRequiredScreen policy={policy} />);
    expect(screen.getByRole("heading").textContent).toBe("Zarim needs an update");
    expect(screen.getByText(/^This version \(0\.2\.1\) is below the minimum this workspace supports \(0\.3\.0\)\. Update to 0\.3\.2 to carry on\./)).toBeTruthy();
    expect(screen.queryByRole("button")).toBeNull();
    expect(document.querySelector(".auth-foot")?.textContent).toBe("Updates install from the desktop app. Open Zarim there, or download the latest build.");
  });

  test("in the desktop shell it installs with progress and relaunches", async () => {
    const updater = desktopUpdater([{ event: "Started", data: { contentLength: 10 } }]);
    render(<UpdateRequiredScreen policy={policy} />);
    click("Update and restart");
    await screen.findByText("Downloading… Zarim restarts when it is done.");
    await act(async () => updater.finish());
    expect(host?.calls.at(-1)?.cmd).toBe("plugin:process|restart");
  });
});
