import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import {
  buildActiveWorkspace,
  buildAiAllowance,
  buildManagementRecord,
  buildReviewItem,
  buildSessionBootstrap,
  buildSuggestion,
  buildUser,
  buildWorkspaceSummary,
} from "../../core/contract/fixtures/index.js";
import type { ActiveWorkspace, ManagementRecord } from "../../core/contract/index.js";
import { createFakeHost, type FakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useMailStore, useManagementStore, useNavigationStore, useWorkStore, type Workspace } from "../../core/stores/index.js";
import { WindowControls } from "../TitleBar.js";
import { AppBar, type SupportModalComponent } from "./AppBar.js";

// The bell loads from the server; its own tests cover it.
vi.mock("../notifications/index.js", () => ({ NotificationCentre: () => <span data-testid="bell" /> }));

const saved = { navigation: useNavigationStore.getState(), mail: useMailStore.getState(), management: useManagementStore.getState(), work: useWorkStore.getState(), session: useSessionStore.getState() };
let calls: string[];
const record = (name: string) => (...args: unknown[]) => {
  calls.push(args.length ? `${name} ${args.map((arg) => JSON.stringify(arg)).join(" ")}` : name);
};
const recordAsync = (name: string) => async (...args: unknown[]) => record(name)(...args);

type WorkspaceFields = Parameters<typeof buildActiveWorkspace>[0];

function signIn(workspace: WorkspaceFields = {}, more: Parameters<typeof buildSessionBootstrap>[0] = {}) {
  useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace(workspace), ...more }) });
}

beforeEach(() => {
  calls = [];
  signIn({ role: "OWNER", modules: ["management"] });
  useNavigationStore.setState({
    view: "mail",
    setView: record("navigation.setView"),
    openPalette: record("navigation.openPalette"),
    openSettings: record("navigation.openSettings"),
    openAccount: record("navigation.openAccount"),
    openZarimSettings: record("navigation.openZarimSettings"),
  });
  useMailStore.setState({
    openCompose: record("mail.openCompose"),
    setSearchFocus: record("mail.setSearchFocus"),
    runSearch: recordAsync("mail.runSearch"),
    refresh: recordAsync("mail.refresh"),
  });
  useManagementStore.setState({
    view: "page",
    setWorkspace: record("management.setWorkspace"),
    setView: record("management.setView"),
    openRecord: recordAsync("management.openRecord"),
  });
  useWorkStore.setState({ suggestions: [] });
  useSessionStore.setState({ refresh: recordAsync("session.refresh"), selectWorkspace: recordAsync("session.selectWorkspace"), signOut: recordAsync("session.signOut") });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  useNavigationStore.setState(saved.navigation, true);
  useMailStore.setState(saved.mail, true);
  useManagementStore.setState(saved.management, true);
  useWorkStore.setState(saved.work, true);
  useSessionStore.setState(saved.session, true);
  localStorage.clear();
});

const noSupport = () => new Promise<SupportModalComponent>(() => {});
const renderBar = (variant: Workspace = "mail", loadSupportModal = noSupport) =>
  render(<AppBar variant={variant} loadSupportModal={loadSupportModal} />);
const button = (name: string) => screen.getByRole("button", { name });

describe("layout", () => {
  test.each([
    ["mail", true],
    ["management", false],
  ] as const)("variant %s: the groups in order, quick actions only for mail", (variant, quick) => {
    renderBar(variant);
    const bar = document.querySelector("header.appbar") as HTMLElement;
    expect(bar.hasAttribute("data-zarim-drag-region")).toBe(true);
    expect([...bar.children].map((child) => child.className)).toEqual(
      ["appbar-brand", ...(quick ? ["appbar-quick"] : []), "appbar-centre", "appbar-right"],
    );
    expect(document.querySelector(".appbar-centre")?.hasAttribute("data-zarim-drag-region")).toBe(true);
    expect(screen.getByTestId("bell").parentElement?.className).toBe("appbar-right");
  });

  test.each([
    ["mail", "navigation.setView \"home\""],
    ["management", "management.setView \"page\""],
  ] as const)("the logo of variant %s goes home", (variant, call) => {
    renderBar(variant);
    fireEvent.click(screen.getByTitle("Zarim"));
    expect(calls).toEqual([call]);
  });
});

test.each([
  { logo: null, shown: [null, true] },
  { logo: "data:image/png;base64,iVBORw0KGgo=", shown: ["data:image/png;base64,iVBORw0KGgo=", true] },
])("the corner shows the workspace's logo when it has one ($logo), the maker's mark in any case", ({ logo, shown }) => {
  signIn({ role: "OWNER", brandLogoUrl: logo });
  renderBar();
  const corner = screen.getByTitle("Zarim");
  expect([corner.querySelector("img")?.getAttribute("src") ?? null, corner.querySelector(".logo-lockup") !== null]).toEqual(shown);
  expect(corner.textContent).toBe(logo ? "powered by " : "");
});

describe("WorkspaceSwitch", () => {
  test.each<[string, WorkspaceFields, string[]]>([
    ["with the Business module: two tabs", { role: "MEMBER", modules: ["management"] }, ["Mail", "Business"]],
    ["an owner without it: the switch-on button", { role: "OWNER", modules: [] }, ["switch-off"]],
    ["an admin without it: the switch-on button", { role: "ADMIN", modules: [] }, ["switch-off"]],
    ["a member without it: nothing", { role: "MEMBER", modules: [] }, []],
  ])("%s", (_case, workspace, expected) => {
    signIn(workspace);
    renderBar();
    const tabs = screen.queryAllByRole("tab").map((tab) => tab.textContent ?? "");
    const off = document.querySelector(".appbar-switch-off") ? ["switch-off"] : [];
    expect([...tabs, ...off]).toEqual(expected);
  });

  test("the tab of the variant is active and the other switches workspace", () => {
    renderBar("management");
    const business = screen.getByRole("tab", { name: "Business" });
    expect([business.className, business.getAttribute("aria-selected")]).toEqual(["appbar-switch-tab is-active", "true"]);
    fireEvent.click(screen.getByRole("tab", { name: "Mail" }));
    expect(calls).toEqual(['management.setWorkspace "mail"']);
  });

  test("switching the module on enables it, reloads the session, then opens Business", async () => {
    signIn({ role: "OWNER", modules: [] });
    const enable = vi.spyOn(apiClient, "setModuleEnabled").mockImplementation(async (...args) => record("setModuleEnabled")(...args));
    renderBar();
    await act(async () => fireEvent.click(screen.getByTitle("Business is off for this workspace. Turn it on under Settings, Work.")));
    expect(enable).toHaveBeenCalledTimes(1);
    expect(calls).toEqual(['setModuleEnabled "management" true', "session.refresh", 'management.setWorkspace "management"']);
  });

  test("a failed switch-on lands in the workspace settings' overview", async () => {
    signIn({ role: "OWNER", modules: [] });
    vi.spyOn(apiClient, "setModuleEnabled").mockRejectedValue(new Error("refused"));
    renderBar();
    await act(async () => fireEvent.click(document.querySelector(".appbar-switch-off") as HTMLElement));
    expect(calls).toEqual(["navigation.openZarimSettings"]);
  });
});

describe("QuickActions", () => {
  test("new message opens an empty compose", () => {
    renderBar();
    fireEvent.click(button("New message"));
    expect(calls).toEqual(["mail.openCompose"]);
  });

  test("send and receive is busy until the forced sync and the refresh are done", async () => {
    let finish = () => {};
    useMailStore.setState({
      sendAndReceive: (options) => {
        record("mail.sendAndReceive")(options);
        return new Promise<void>((resolve) => (finish = resolve));
      },
    });
    renderBar();
    const sync = button("Send and receive") as HTMLButtonElement;
    fireEvent.click(sync);
    expect([sync.disabled, sync.querySelector("svg")?.getAttribute("class")]).toEqual([true, "is-spinning"]);
    await act(async () => finish());
    expect([sync.disabled, calls]).toEqual([false, ['mail.sendAndReceive {"force":true}', "mail.refresh"]]);
  });
});

describe("AppBarSearch", () => {
  const field = () => screen.getByRole("textbox", { name: "Search" });
  const type = (text: string) => fireEvent.change(field(), { target: { value: text } });
  const hits = (count: number): (ManagementRecord & { objectKey: string })[] =>
    Array.from({ length: count }, (_, i) => ({ ...buildManagementRecord({ title: `Trip ${i}`, code: i === 0 ? "TR-1" : null, objectName: "Trip" }), objectKey: "trip" }));
  const later = (ms: number) => act(async () => void vi.advanceTimersByTime(ms));

  beforeEach(() => vi.useFakeTimers());

  test("one character never asks the business search; two ask once, 300 ms after the last change", async () => {
    const search = vi.spyOn(apiClient, "managementSearch").mockResolvedValue([]);
    renderBar("management");
    type("a");
    await later(1_000);
    type("ab");
    await later(200);
    type("abc");
    await later(299);
    expect(search).not.toHaveBeenCalled();
    await later(1);
    expect(search.mock.calls).toEqual([["abc"]]);
  });

  test("without the Business module there is no lookup", async () => {
    signIn({ modules: [] });
    const search = vi.spyOn(apiClient, "managementSearch").mockResolvedValue([]);
    renderBar();
    type("trip");
    await later(500);
    expect(search).not.toHaveBeenCalled();
  });

  test("in mail, typing searches after 300 ms; deleting everything leaves the search at once, and a blank text stays quiet", async () => {
    vi.spyOn(apiClient, "managementSearch").mockResolvedValue([]);
    renderBar();
    type(" inv");
    type(" invoice ");
    await later(300);
    expect(calls).toEqual(['mail.runSearch "invoice"']);
    type("");
    expect(calls.at(-1)).toBe('mail.runSearch "" {}');
    calls = [];
    type("  ");
    type("");
    await later(300);
    expect(calls).toEqual([]);
  });

  test("Enter in mail searches the text as typed at once", () => {
    signIn({ modules: [] });
    renderBar();
    type(" visa ");
    fireEvent.submit(field());
    expect(calls).toEqual(['mail.runSearch " visa "']);
  });

  test("Escape cancels the pending search, clears the field and the hits, leaves the search and blurs", async () => {
    vi.spyOn(apiClient, "managementSearch").mockResolvedValue(hits(1));
    renderBar();
    field().focus();
    type("trip");
    await later(300);
    calls = [];
    type("trips");
    fireEvent.keyDown(field(), { key: "Escape" });
    await later(500);
    expect([(field() as HTMLInputElement).value, screen.queryByRole("listbox"), calls]).toEqual(["", null, ['mail.runSearch "" {}', "mail.setSearchFocus false"]]);
  });

  test("hits show the code, the title and the kind, at most 8; a mouse-down opens one in Business", async () => {
    const found = hits(10);
    vi.spyOn(apiClient, "managementSearch").mockResolvedValue(found);
    renderBar("management");
    type("trip");
    await later(300);
    const options = screen.getAllByRole("option");
    expect([options.length, options[0]?.textContent, document.querySelector(".search-hits-head")?.textContent]).toEqual([8, "TR-1 · Trip 0Trip", "Business"]);
    const down = new MouseEvent("mousedown", { bubbles: true, cancelable: true });
    act(() => void options[1]?.dispatchEvent(down));
    expect([down.defaultPrevented, (field() as HTMLInputElement).value, screen.queryByRole("listbox")]).toEqual([true, "", null]);
    expect(calls).toEqual(['management.setWorkspace "management"', `management.openRecord "${found[1]?.id}"`]);
  });

  test("leaving the field drops its hits and a lookup still pending, and keeps the text", async () => {
    const search = vi.spyOn(apiClient, "managementSearch").mockResolvedValue(hits(2));
    renderBar("management");
    field().focus();
    type("trip");
    await later(300);
    expect(screen.getAllByRole("option")).toHaveLength(2);
    act(() => field().blur());
    expect(screen.queryByRole("listbox")).toBeNull();

    field().focus();
    type("trips");
    act(() => field().blur());
    await later(500);
    expect([screen.queryByRole("listbox"), search.mock.calls.length, (field() as HTMLInputElement).value]).toEqual([null, 1, "trips"]);
  });

  test("Enter in Business opens the first hit and never searches mail", async () => {
    const found = hits(2);
    vi.spyOn(apiClient, "managementSearch").mockResolvedValue(found);
    renderBar("management");
    type("trip");
    await later(300);
    fireEvent.submit(field());
    expect(calls).toEqual(['management.setWorkspace "management"', `management.openRecord "${found[0]?.id}"`]);
  });

  test("a failed lookup shows no hits", async () => {
    const search = vi.spyOn(apiClient, "managementSearch").mockResolvedValueOnce(hits(2));
    renderBar("management");
    type("trip");
    await later(300);
    search.mockRejectedValueOnce(new Error("down"));
    type("trips");
    await later(300);
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  test.each<[Workspace, ActiveWorkspace["modules"], string]>([
    ["management", ["management"], "Search records, contacts and files…"],
    ["mail", ["management"], "Search mail, work and records…"],
    ["mail", [], "Search mail, TODOs, references…"],
  ])("variant %s with modules %j reads %s", (variant, modules, placeholder) => {
    signIn({ modules });
    renderBar(variant);
    expect(field().getAttribute("placeholder")).toBe(placeholder);
  });

  test("an empty field offers the palette; text, or the mail search view, offers the clear button", () => {
    renderBar();
    fireEvent.click(screen.getByTitle("Command palette"));
    expect(calls).toEqual(["navigation.openPalette true"]);
    act(() => useNavigationStore.setState({ view: "search" }));
    expect(screen.queryByTitle("Command palette")).toBeNull();
    fireEvent.click(button("Clear the search"));
    expect(calls.at(-1)).toBe('mail.runSearch "" {}');
  });

  test.each([
    ["Linux x86_64", "Ctrl + K"],
    ["Win32", "Ctrl + K"],
    ["MacIntel", "⌘ + K"],
  ])("on %s the palette's hint reads %s", (platform, hint) => {
    vi.spyOn(navigator, "platform", "get").mockReturnValue(platform);
    renderBar();
    expect(screen.getByTitle("Command palette").textContent).toBe(hint);
  });

  test("focus and blur are told to the mail store in variant mail only", () => {
    renderBar("management");
    fireEvent.focus(field());
    cleanup();
    renderBar("mail");
    fireEvent.focus(field());
    fireEvent.blur(field());
    expect(calls).toEqual(["mail.setSearchFocus true", "mail.setSearchFocus false"]);
  });
});

describe("ReviewButton", () => {
  const reviewWaiting = (count: number) => vi.spyOn(apiClient, "managementReview").mockResolvedValue(Array.from({ length: count }, () => buildReviewItem()));
  const countShown = () => document.querySelector(".appbar-review-count")?.textContent ?? null;

  test.each<[Workspace, number, string | null]>([
    ["mail", 0, null],
    ["mail", 3, "3"],
    ["management", 250, "200+"],
    ["management", 199, "199"],
  ])("variant %s with %i waiting shows %s", async (variant, count, shown) => {
    if (variant === "mail") useWorkStore.setState({ suggestions: Array.from({ length: count }, () => buildSuggestion()) });
    else reviewWaiting(count);
    renderBar(variant);
    await waitFor(() => expect(countShown()).toBe(shown));
  });

  test("a count that could not be read shows no button", async () => {
    const read = vi.spyOn(apiClient, "managementReview").mockRejectedValue(new Error("Down"));
    renderBar("management");
    await waitFor(() => expect(read).toHaveBeenCalled());
    await act(async () => {});
    expect(document.querySelector(".appbar-review")).toBeNull();
  });

  test.each<[Workspace, string[]]>([
    ["mail", ['navigation.setView "suggestions"']],
    ["management", ['management.setView "review"']],
  ])("a press in variant %s opens the review", async (variant, expected) => {
    useWorkStore.setState({ suggestions: [buildSuggestion()] });
    reviewWaiting(1);
    renderBar(variant);
    fireEvent.click(await screen.findByTitle("Everything Zarim proposes, with its evidence"));
    expect(calls).toEqual(expected);
  });

  test("it is active on the review screen of its own workspace", async () => {
    useWorkStore.setState({ suggestions: [buildSuggestion()] });
    useNavigationStore.setState({ view: "suggestions" });
    useManagementStore.setState({ view: "page" });
    reviewWaiting(1);
    renderBar("mail");
    renderBar("management");
    await waitFor(() => expect(document.querySelectorAll(".appbar-review")).toHaveLength(2));
    expect([...document.querySelectorAll(".appbar-review")].map((node) => node.className)).toEqual(["appbar-review is-active", "appbar-review"]);
  });
});

describe("AllowancePill", () => {
  test.each([
    ["no credit limit", { creditLimit: 0, percentUsed: 0 }, null],
    ["a limit", { percentUsed: 42, warning: null }, "allowance-pill"],
    ["a warning", { percentUsed: 96, warning: 95 as const }, "allowance-pill is-warn"],
  ])("%s", (_case, allowance, className) => {
    signIn({ aiAllowance: buildAiAllowance({ periodEnd: "2026-01-01", ...allowance }) });
    renderBar();
    const pill = document.querySelector(".allowance-pill");
    expect(pill?.className ?? null).toBe(className);
    if (pill) expect([pill.textContent, pill.getAttribute("title")]).toEqual([`${allowance.percentUsed}%`, "AI allowance renews 2026-01-01"]);
  });

  // The pill shows the user's own share; the workspace's AI settings show the organisation's.
  test.each(["OWNER", "ADMIN", "MEMBER"] as const)("a press by a %s opens My AI, where their own share is shown, in the mail workspace", (role) => {
    signIn({ role });
    renderBar("management");
    fireEvent.click(document.querySelector(".allowance-pill") as HTMLElement);
    expect(calls).toEqual(['management.setWorkspace "mail"', 'navigation.openSettings "my-ai"']);
  });
});

describe("AccountMenu", () => {
  const openMenu = () => fireEvent.click(document.querySelector(".appbar-account") as HTMLElement);
  const items = () => screen.queryAllByRole("menuitem").map((item) => item.textContent);

  test.each([
    [{ displayName: "Anna Berg", username: "ACME-anna" }, "Anna Berg"],
    [{ displayName: "", username: "ACME-anna" }, "ACME-anna"],
    [{ displayName: "", username: "" }, "?"],
  ])("the name of %o is %s", (user, name) => {
    signIn({ name: "Acme Travel" }, { user: buildUser(user) });
    renderBar();
    expect(document.querySelector(".appbar-account-name")?.textContent).toBe(`${name}Acme Travel`);
  });

  test.each([
    [1, ["Account", "Zarim Settings", "Sign out"]],
    [2, ["Account", "Zarim Settings", "Switch workspace", "Sign out"]],
  ])("with %i workspaces the menu lists %j", (count, expected) => {
    signIn({}, { workspaces: Array.from({ length: count }, () => buildWorkspaceSummary()) });
    renderBar();
    expect(items()).toEqual([]);
    openMenu();
    expect([items(), document.querySelector(".appbar-account")?.getAttribute("aria-expanded")]).toEqual([expected, "true"]);
  });

  test.each([
    ["Account", ['management.setWorkspace "mail"', "navigation.openAccount"], false],
    ["Zarim Settings", ['management.setWorkspace "mail"', "navigation.openZarimSettings"], false],
    ["Switch workspace", ["session.selectWorkspace null"], true],
    ["Sign out", ["session.signOut"], true],
  ])("%s", (label, expected, stillOpen) => {
    signIn({}, { workspaces: [buildWorkspaceSummary(), buildWorkspaceSummary()] });
    renderBar();
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: label }));
    expect([calls, screen.queryByRole("menu") !== null]).toEqual([expected, stillOpen]);
  });

  test("the keyboard: opening focuses the first item, the arrows, Home and End move between items, Escape closes onto the button", () => {
    signIn({}, { workspaces: [buildWorkspaceSummary(), buildWorkspaceSummary()] });
    renderBar();
    const opener = document.querySelector(".appbar-account") as HTMLElement;
    opener.focus();
    openMenu();
    const focused = () => document.activeElement?.textContent;
    expect(focused()).toBe("Account");
    const steps: [string, string][] = [
      ["ArrowDown", "Zarim Settings"],
      ["End", "Sign out"],
      ["ArrowDown", "Account"],
      ["ArrowUp", "Sign out"],
      ["Home", "Account"],
    ];
    for (const [key, then] of steps) {
      fireEvent.keyDown(document.activeElement ?? document.body, { key });
      expect([key, focused()]).toEqual([key, then]);
    }
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(opener);
    expect(calls).toEqual([]);
  });

  test("a mouse-down outside closes the menu, one inside does not", () => {
    renderBar();
    openMenu();
    fireEvent.mouseDown(screen.getByRole("menu"));
    expect(screen.queryByRole("menu")).not.toBeNull();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
  });
});

describe("right group", () => {
  test("the theme toggle names the theme it switches to", () => {
    localStorage.setItem("pelu.theme", "dark");
    renderBar();
    fireEvent.click(button("Switch to light theme"));
    expect([document.documentElement.getAttribute("data-theme"), screen.queryByRole("button", { name: "Switch to dark theme" }) !== null]).toEqual(["light", true]);
  });

  test("the Business bar's toggle follows a theme switched on the mail bar", () => {
    localStorage.setItem("pelu.theme", "light");
    const mail = renderBar("mail");
    const business = renderBar("management");
    fireEvent.click(within(mail.container).getByRole("button", { name: "Switch to dark theme" }));
    const icon = (bar: HTMLElement) => within(bar).getByRole("button", { name: "Switch to light theme" }).innerHTML;
    // Both show the sun now; the Business bar no longer shows the moon it was drawn with.
    expect(icon(business.container)).toBe(icon(mail.container));
  });

  test("help fetches the support dialog once, shows it when it arrives, and closes it through onClose", async () => {
    const Support: SupportModalComponent = ({ onClose }) => (
      <div role="dialog" aria-label="Support">
        <button onClick={onClose}>Done</button>
      </div>
    );
    const load = vi.fn(async () => Support);
    renderBar("mail", load);
    const support = async () => {
      fireEvent.click(button("Keyboard shortcuts and help"));
      await act(async () => fireEvent.click(screen.getByRole("menuitem", { name: "Help and support" })));
    };
    await support();
    fireEvent.click(screen.getByText("Done"));
    expect(screen.queryByRole("dialog")).toBeNull();
    await support();
    expect([screen.queryByRole("dialog") !== null, load.mock.calls.length]).toEqual([true, 1]);
  });

  // The button is named for the keyboard page as well as help: its menu leads to both, and the
  // keyboard page is the one "?" opens, in the mail workspace.
  test("help offers the keyboard page that ? opens, and the support dialog", () => {
    const load = vi.fn(noSupport);
    renderBar("management", load);
    fireEvent.click(button("Keyboard shortcuts and help"));
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual(["Keyboard shortcuts", "Help and support"]);
    fireEvent.click(screen.getByRole("menuitem", { name: "Keyboard shortcuts" }));
    expect(calls).toEqual(['management.setWorkspace "mail"', 'navigation.openSettings "preferences" "preferences/shortcuts"']);
    expect([screen.queryByRole("menu"), load.mock.calls.length]).toEqual([null, 0]);
  });

  test("the help menu from the keyboard: opening focuses its first item, the arrows go round, Escape closes onto the button", () => {
    renderBar("mail", vi.fn(noSupport));
    const opener = button("Keyboard shortcuts and help");
    opener.focus();
    fireEvent.click(opener);
    const focused = () => document.activeElement?.textContent;
    expect(focused()).toBe("Keyboard shortcuts");
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "ArrowDown" });
    expect(focused()).toBe("Help and support");
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "ArrowDown" });
    expect(focused()).toBe("Keyboard shortcuts");
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
    expect([screen.queryByRole("menu"), document.activeElement]).toEqual([null, opener]);
  });
});

describe("WindowControls", () => {
  let host: FakeHost;
  afterEach(() => host.uninstall());

  test("the maximise button follows the window's real state after every resize", async () => {
    host = createFakeHost("main");
    let maximized = false;
    host.handle("plugin:window|is_maximized", () => maximized);
    host.install();
    render(<WindowControls />);
    await act(async () => {});
    expect(screen.getByRole("button", { name: "Maximize" })).toBeTruthy();
    maximized = true;
    await act(async () => void window.dispatchEvent(new Event("resize")));
    expect(screen.getByRole("button", { name: "Restore down" })).toBeTruthy();
  });

  test("outside the window main it renders nothing", () => {
    host = createFakeHost("panel-context");
    host.install();
    const { container } = render(<WindowControls />);
    expect(container.innerHTML).toBe("");
  });
});
