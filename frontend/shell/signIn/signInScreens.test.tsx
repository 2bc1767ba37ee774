import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { buildSessionBootstrap, buildUser, buildWorkspaceSummary } from "../../core/contract/fixtures/index.js";
import type { SelfCheckResult } from "../../core/session/index.js";
import { initialSessionState, useSessionStore } from "../../core/session/index.js";
import { ChangePasswordScreen } from "./ChangePasswordScreen.js";
import { LockedScreen } from "./LockedScreen.js";
import { SignInScreen } from "./SignInScreen.js";
import { typePastLimit } from "../testing/typePastLimit.js";
import { WorkspaceChooser } from "./WorkspaceChooser.js";

const runSelfCheck = vi.hoisted(() => vi.fn<() => Promise<SelfCheckResult>>());
vi.mock("../../core/session/selfCheck.js", () => ({ runSelfCheck }));

const actions = {
  signIn: vi.fn(async () => undefined),
  signOut: vi.fn(async () => undefined),
  refresh: vi.fn(async () => undefined),
  selectWorkspace: vi.fn(async () => undefined),
  changePassword: vi.fn(async () => undefined),
};

beforeEach(() => {
  for (const action of Object.values(actions)) action.mockClear();
  useSessionStore.setState({ ...initialSessionState, status: "signed_out", ...actions });
});

afterEach(cleanup);

const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });

describe("SignInScreen", () => {
  const ok: SelfCheckResult = { ok: true, problem: null, detail: null };
  const blocked: SelfCheckResult = { ok: false, problem: "Zarim cannot reach its own server.", detail: "No answer from x." };

  test("while the self-check runs the button reads Checking… and still signs in with the trimmed name", async () => {
    runSelfCheck.mockReturnValue(new Promise(() => {}));
    render(<SignInScreen />);
    expect([button(/Checking…/).textContent, button(/Checking…/).disabled]).toEqual(["Checking…", false]);
    type("Username", "  LHF-mira ");
    type("Password", " secret ");
    await act(async () => fireEvent.click(button("Checking…")));
    expect(actions.signIn).toHaveBeenCalledWith("LHF-mira", " secret ");
  });

  test("a failed check blocks sign-in until Check again succeeds", async () => {
    runSelfCheck.mockResolvedValueOnce(blocked).mockResolvedValueOnce(ok);
    render(<SignInScreen />);
    const alert = await screen.findByRole("alert");
    expect(alert.textContent).toBe("Zarim cannot reach its own server. No answer from x. Check again");
    expect(button("Sign in").disabled).toBe(true);
    await act(async () => fireEvent.click(button("Check again")));
    expect(screen.queryByRole("alert")).toBeNull();
    expect(button("Sign in").disabled).toBe(false);
  });

  test("the store's error shows, and the password can be shown", async () => {
    runSelfCheck.mockResolvedValue(ok);
    useSessionStore.setState({ error: "That email and password do not match an account." });
    render(<SignInScreen />);
    expect((await screen.findByRole("alert")).textContent).toBe("That email and password do not match an account.");
    fireEvent.click(button("Show password"));
    expect((screen.getByLabelText("Password") as HTMLInputElement).type).toBe("text");
    expect(button("Hide password")).toBeTruthy();
  });
});

describe("WorkspaceChooser", () => {
  test("active workspaces can be chosen; others are greyed with their status", () => {
    const open = buildWorkspaceSummary({ name: "Freight", role: "ADMIN" });
    const workspaces = [
      open,
      buildWorkspaceSummary({ name: "Old", status: "SUSPENDED" }),
      buildWorkspaceSummary({ name: "Gone", status: "PENDING_DELETION" }),
    ];
    useSessionStore.setState({
      status: "ready",
      bootstrap: { ...buildSessionBootstrap({ user: buildUser({ username: "LHF-mira" }) }), workspaces, activeWorkspace: null },
    });
    render(<WorkspaceChooser />);
    expect(screen.getByText(/^Signed in as/).textContent).toBe("Signed in as LHF-mira. Your data never crosses between workspaces.");
    const rows = [...document.querySelectorAll<HTMLButtonElement>(".workspace-row")];
    expect(rows.map((row) => [row.textContent, row.disabled, row.classList.contains("is-dying")])).toEqual([
      ["Freightadmin", false, false],
      ["Oldsuspended · mail stopped syncing", true, true],
      ["Gonebeing deleted · mail stopped syncing", true, true],
    ]);
    expect(rows[1]?.title).toBe("This workspace is being deleted and no longer receives mail");
    fireEvent.click(screen.getByText("Freight"));
    expect(actions.selectWorkspace).toHaveBeenCalledWith(open.organizationId);
  });
});

describe("ChangePasswordScreen", () => {
  beforeEach(() => useSessionStore.setState({ status: "ready", bootstrap: buildSessionBootstrap() }));

  test.each([
    ["too short", "short", "short", "Passwords need at least 10 characters."],
    ["not repeated", "long-enough-1", "long-enough-2", "Those two passwords are not the same."],
  ])("a password %s is refused on the spot", async (_case, first, second, sentence) => {
    render(<ChangePasswordScreen />);
    type("New password", first);
    type("Again, to be sure", second);
    // The browser's own length check is passed by, to reach the screen's rules.
    await act(async () => fireEvent.submit(document.querySelector("form") as HTMLFormElement));
    expect(screen.getByRole("alert").textContent).toBe(sentence);
    expect(actions.changePassword).not.toHaveBeenCalled();
  });

  test("a good password goes to the store, whose refusal shows through its error", async () => {
    actions.changePassword.mockImplementationOnce(async () => {
      useSessionStore.setState({ error: "Choose a password of at least 10 characters" });
      throw new Error("Choose a password of at least 10 characters");
    });
    render(<ChangePasswordScreen />);
    type("New password", "0123456789");
    type("Again, to be sure", "0123456789");
    await act(async () => fireEvent.click(button("Save and continue")));
    expect(actions.changePassword).toHaveBeenCalledWith("0123456789");
    expect(screen.getByRole("alert").textContent).toBe("Choose a password of at least 10 characters");
    expect(button("Save and continue").disabled).toBe(false);
  });
});

describe("a password typed past the longest one a workspace sets", () => {
  test.each([
    ["sign-in", () => <SignInScreen />, "Password"],
    ["new password", () => <ChangePasswordScreen />, "New password"],
    ["its repetition", () => <ChangePasswordScreen />, "Again, to be sure"],
  ])("stops at 200 on the %s field, counted", async (_case, draw, label) => {
    runSelfCheck.mockReturnValue(new Promise(() => {}));
    useSessionStore.setState({ status: "ready", bootstrap: buildSessionBootstrap() });
    render(draw());
    const field = screen.getByLabelText(label) as HTMLInputElement;
    const typed = await typePastLimit(field, 200);
    expect(field.value).toBe(typed.slice(0, 200));
    if (label !== "Again, to be sure") expect(document.querySelector(".length-counter")?.textContent).toBe("200 / 200");
  });
});

describe("LockedScreen", () => {
  test.each([
    ["stale", /for 24 hours/],
    ["never", /could not reach its server afterwards/],
    ["no_copy", /has no offline copy of this workspace/],
  ] as const)("the reason %s has its text; Try again refreshes", (lockReason, text) => {
    useSessionStore.setState({ status: "locked", lockReason, error: "Failed to fetch" });
    render(<LockedScreen />);
    expect(screen.getByText(text)).toBeTruthy();
    expect(document.querySelector(".auth-foot")?.textContent).toBe("Failed to fetch");
    fireEvent.click(button("Try again"));
    expect(actions.refresh).toHaveBeenCalled();
  });
});
