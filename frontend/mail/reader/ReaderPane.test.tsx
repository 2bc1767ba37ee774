// @vitest-environment jsdom
// The purifier needs a standards-complete DOM; happy-dom lets active content through it.
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { mailWorld, minutesAgo, until } from "../../core/stores/testing/standinStores.js";
import { newThread } from "../../../standin/src/state/messages.js";
import { AttachmentScreens, type AttachmentScreenSet } from "../attachments/index.js";
import { ReaderPane } from "./ReaderPane.js";
import { timelineHead } from "./ThreadTimeline.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { WorkspaceShown } from "../../shell/workspaceShown.js";

// The window's own mail and work stores, their REST client pointed at a stand-in.

const rig = screenRig({ each: "stores" });
const world = mailWorld(rig);
const OPS = "ops@lindqvisthale.example";

// The screens of other workspaces that the attachment bar opens, as the frame provides them.
const screens: AttachmentScreenSet = { FilePreview: () => null, SendToFinanceDrawer: () => null };
const WithScreens = ({ children }: { children: ReactNode }) => <AttachmentScreens value={screens}>{children}</AttachmentScreens>;

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const settled = async () => {
  await answered(rig, "the stand-in's answers");
  await act(async () => {});
};

/** Opens the message in the store, as the list does, and shows the reader. */
async function read(id: string) {
  const view = render(<ReaderPane />, { wrapper: WithScreens });
  await act(() => useMailStore.getState().selectMessage(id));
  await settled();
  return view;
}

const region = () => screen.getByRole("region", { name: "Message" });
const button = (name: string) => screen.getByRole("button", { name });
const prefill = () => useMailStore.getState().composePrefill;

describe("without an open message", () => {
  test.each([
    ["while its detail loads: four skeleton rows", true, ".skeleton-row", 4],
    ["otherwise: the nothing-selected card", false, ".state-card", 1],
  ])("%s", (_case, detailLoading, selector, count) => {
    useMailStore.setState({ detailLoading });
    const { container } = render(<ReaderPane />, { wrapper: WithScreens });
    expect(container.querySelectorAll(selector)).toHaveLength(count);
  });

  test("the card tells how to pick a message", () => {
    render(<ReaderPane />, { wrapper: WithScreens });
    expect(screen.getByRole("heading").textContent).toBe("Nothing selected");
    expect(screen.getByText("Pick a message on the left. Use J and K to move without leaving the keyboard.")).toBeTruthy();
  });
});

describe("header and compose buttons", () => {
  const sent = () =>
    world.add({
      sentAt: minutesAgo(5),
      subject: "RE: Rates for May",
      fromName: "Anna Berg",
      fromAddress: "anna@carrier.example",
      toAddresses: ["Ops@lindqvisthale.example", "jonas@lindqvisthale.example"],
      ccAddresses: ["priya@lindqvisthale.example", OPS],
      bodyText: "See the table.",
    });

  test("the header names sender, recipients and the linked reference", async () => {
    const reference = rig.harness.standin.state.world.references[0];
    const message = sent();
    message.referenceId = reference?.id ?? null;
    await read(message.id);
    const header = region().querySelector(".read-header");
    expect(header?.querySelector("h1")?.textContent).toBe(`RE: Rates for May${reference?.title}`);
    expect(header?.querySelector(".read-from")?.textContent).toMatch(/^Anna Bergan[n]a@carrier\.example/);
    expect(header?.querySelector(".read-to")?.textContent).toBe(
      `to Ops@lindqvisthale.example, jonas@lindqvisthale.example · cc priya@lindqvisthale.example, ${OPS}`,
    );
  });

  test.each([
    ["no subject, sender name or recipients", { subject: "", fromName: null, toAddresses: [] }, "(no subject)", "sender@example.com", "to —"],
  ])("%s", async (_case, change, heading, from, to) => {
    await read(world.add({ sentAt: minutesAgo(5), ...change }).id);
    const header = region().querySelector(".read-header");
    expect([header?.querySelector("h1")?.textContent, header?.querySelector(".read-from strong")?.textContent, header?.querySelector(".read-to")?.textContent]).toEqual([heading, from, to]);
  });

  test("Reply keeps an RE: subject; Reply all leaves the shared mailbox out of cc; Forward adds its prefix", async () => {
    const message = sent();
    await read(message.id);
    fireEvent.click(button("Reply"));
    expect(prefill()).toEqual({
      to: ["anna@carrier.example"],
      subject: "RE: Rates for May",
      inReplyToEmailId: message.id,
      mailboxId: message.mailboxId,
    });
    fireEvent.click(button("Reply all"));
    expect(prefill()?.cc).toEqual(["jonas@lindqvisthale.example", "priya@lindqvisthale.example"]);
    fireEvent.click(button("Forward"));
    await until(() => prefill()?.subject?.startsWith("Fwd:") === true, "the forward");
    expect(prefill()).toEqual({ subject: "Fwd: RE: Rates for May", bodyText: "See the table.", mailboxId: message.mailboxId, attachments: [] });
  });

  test("Forward of an HTML-only message carries its text and its listed files, not the inline picture", async () => {
    const message = world.add({ sentAt: minutesAgo(5), subject: "Plan", bodyText: null, bodyHtml: "<p>Rates &amp; dates</p><p>Call me</p>" });
    rig.harness.standin.state.world.attachments.push(
      { id: crypto.randomUUID(), messageId: message.id, filename: "plan.pdf", mimeType: "application/pdf", isInline: false, bytes: Buffer.from("%PDF") },
      { id: crypto.randomUUID(), messageId: message.id, filename: "logo.png", mimeType: "image/png", isInline: true, bytes: Buffer.from("png") },
    );
    await read(message.id);
    fireEvent.click(button("Forward"));
    await until(() => prefill() !== null, "the forward");
    expect(prefill()).toEqual({
      subject: "Fwd: Plan",
      bodyText: "Rates & dates\nCall me",
      mailboxId: message.mailboxId,
      attachments: [{ filename: "plan.pdf", mimeType: "application/pdf", contentBase64: Buffer.from("%PDF").toString("base64") }],
    });
  });

  test("a reply to a message without a sender address has no recipient", async () => {
    await read(world.add({ sentAt: minutesAgo(5), fromAddress: null, subject: "" }).id);
    fireEvent.click(button("Reply"));
    expect(prefill()).toMatchObject({ to: [], subject: "Re: " });
  });
});

describe("existing work", () => {
  /** Three references named by codes in one subject; the first is the message's own when told. */
  function coded(ownFirst = false) {
    const references = rig.harness.standin.state.world.references.filter((r) => r.state !== "ARCHIVED").slice(0, 3);
    references.forEach((reference, i) => {
      reference.externalIds = [{ id: crypto.randomUUID(), label: "ref", value: `ZX-${i}${i}${i}` }];
    });
    const message = world.add({ sentAt: minutesAgo(5), subject: "Booking ZX-000 ZX-111 ZX-222" });
    if (ownFirst) message.referenceId = references[0]?.id ?? null;
    return { message, titles: references.map((r) => r.title) };
  }

  const offeredTitles = () => [...document.querySelectorAll(".detect-card:not(.detect-linked) .detect-row strong")].map((s) => s.textContent);

  test("of three matches only the first two are offered, with their evidence", async () => {
    const { message, titles } = coded();
    await read(message.id);
    expect(offeredTitles()).toEqual(titles.slice(0, 2));
    expect(document.querySelector(".evidence-list")?.textContent).toBe("The subject names ZX-000");
  });

  test("the message's own reference is never offered", async () => {
    const { message, titles } = coded(true);
    await read(message.id);
    expect(offeredTitles()).toEqual(titles.slice(1, 3));
    expect(document.querySelector(".detect-linked .detect-head")?.textContent).toBe(`Linked to ${titles[0]}`);
  });

  test("Link links the message, reloads it and disables both buttons while it runs", async () => {
    const { message, titles } = coded();
    await read(message.id);
    const links = () => screen.getAllByRole("button", { name: "Link" }) as HTMLButtonElement[];
    fireEvent.click(links()[1] as HTMLElement);
    expect(links().map((b) => b.disabled)).toEqual([true, true]);
    await until(() => rig.callsOf("message").length >= 2, "the reload");
    await settled();
    expect(rig.callsOf("linkEmails")).toEqual([[rig.harness.standin.state.world.references.find((r) => r.title === titles[1])?.id, [message.id]]]);
    expect(document.querySelector(".detect-linked .detect-head")?.textContent).toBe(`Linked to ${titles[1]}`);
    expect(offeredTitles()).toEqual([titles[0], titles[2]]);
    expect(links().map((b) => b.disabled)).toEqual([false, false]);
  });

  test("Not this work unlinks with no reason and reloads the message", async () => {
    const { message, titles } = coded(true);
    const own = message.referenceId;
    await read(message.id);
    fireEvent.click(button("Not this work"));
    await until(() => rig.callsOf("message").length >= 2, "the reload");
    await settled();
    expect(rig.callsOf("unlinkEmail")).toEqual([[own, message.id, null]]);
    expect(document.querySelector(".detect-linked")).toBeNull();
    expect(offeredTitles()).toEqual(titles.slice(0, 2));
  });

  test("matches answered for a message no longer open are dropped", async () => {
    const { message } = coded();
    const plain = world.add({ sentAt: minutesAgo(6), subject: "Nothing to match" });
    rig.harness.standin.controls.addFault({ op: "referenceMatches", kind: "delay", ms: 300, times: 1 });
    render(<ReaderPane />, { wrapper: WithScreens });
    await act(() => useMailStore.getState().selectMessage(message.id));
    await act(() => useMailStore.getState().selectMessage(plain.id));
    await settled();
    expect(rig.callsOf("referenceMatches")).toEqual([[message.id], [plain.id]]);
    expect(document.querySelector(".detect-card")).toBeNull();
  });

  test("a failed match request shows no card", async () => {
    const { message } = coded();
    rig.harness.standin.controls.addFault({ op: "referenceMatches", kind: "status", status: 500 });
    await read(message.id);
    expect(document.querySelector(".detect-card")).toBeNull();
  });

  test("the reference chip opens the reference in the references view", async () => {
    const { message, titles } = coded(true);
    await read(message.id);
    fireEvent.click(screen.getByRole("button", { name: titles[0] }));
    await until(() => useWorkStore.getState().activeReference !== null, "the reference");
    expect([useNavigationStore.getState().view, useWorkStore.getState().activeReference?.id]).toEqual(["references", message.referenceId]);
  });
});

describe("blocked remote images", () => {
  const blocked = (count: number) =>
    world.add({
      sentAt: minutesAgo(5),
      fromAddress: "news@tracker.example",
      remoteContentBlocked: true,
      trackersBlocked: count,
      bodyText: null,
      bodyHtml: '<p>News</p><img src="https://tracker.example/open.gif">',
    });
  const notice = () => screen.queryByRole("note")?.querySelector("span")?.textContent;
  // The frame document's first element and the image sources its policy admits.
  const framePolicy = () => {
    const frame = region().querySelector("iframe");
    const head = new DOMParser().parseFromString(frame?.getAttribute("srcdoc") ?? "", "text/html").head;
    const first = head.firstElementChild;
    expect([first?.tagName, first?.getAttribute("http-equiv")]).toEqual(["META", "Content-Security-Policy"]);
    const policy = first?.getAttribute("content") ?? "";
    expect(policy).toContain("default-src 'none'");
    return /img-src ([^;]*)/.exec(policy)?.[1];
  };

  test.each([
    [1, "1 remote image blocked to stop this sender knowing you opened it."],
    [3, "3 remote images blocked to stop this sender knowing you opened it."],
  ])("%i blocked: the notice counts them", async (count, text) => {
    await read(blocked(count).id);
    expect(notice()).toBe(text);
  });

  test("Show once lets the images through for this showing only, without asking the server", async () => {
    const message = blocked(1);
    const other = world.add({ sentAt: minutesAgo(9) });
    await read(message.id);
    expect(framePolicy()).toBe("data: cid:");
    fireEvent.click(button("Show once"));
    expect(notice()).toBeUndefined();
    expect(framePolicy()).toBe("data: cid: http: https:");
    await act(() => useMailStore.getState().selectMessage(other.id));
    await act(() => useMailStore.getState().selectMessage(message.id));
    await settled();
    expect([notice(), rig.callsOf("allowRemoteContent"), framePolicy()]).toEqual([expect.any(String), [], "data: cid:"]);
  });

  test("Always allow this sender tells the server and lets the images through", async () => {
    await read(blocked(1).id);
    fireEvent.click(button("Always allow this sender"));
    expect([notice(), framePolicy()]).toEqual([undefined, "data: cid: http: https:"]);
    await settled();
    expect(rig.callsOf("allowRemoteContent")).toEqual([["news@tracker.example"]]);
  });

  test("a sender that is not blocked gets its images, and still nothing else from the network", async () => {
    await read(world.add({ sentAt: minutesAgo(5), bodyText: null, bodyHtml: '<img src="https://cdn.example/logo.png">' }).id);
    expect(framePolicy()).toBe("data: cid: http: https:");
  });
});

describe("the body", () => {
  test("HTML is sanitised into a sandboxed frame that keeps the blocked placeholders", async () => {
    const message = world.add({
      sentAt: minutesAgo(5),
      remoteContentBlocked: true,
      bodyText: null,
      bodyHtml: '<div><p onclick="steal()">Hi</p><script>steal()</script><img src="https://t.example/o.gif"><form action="https://evil.example"><input name="p"></form></div>',
    });
    await read(message.id);
    const frame = region().querySelector("iframe") as HTMLIFrameElement;
    expect(frame.getAttribute("sandbox")).toBe("allow-same-origin");
    const body = new DOMParser().parseFromString(frame.getAttribute("srcdoc") ?? "", "text/html").body.innerHTML;
    expect(body).toBe('<div><p>Hi</p><img data-pelu-blocked=""></div>');
  });

  test("text is preformatted with live links; a mail link opens compose", async () => {
    const message = world.add({ sentAt: minutesAgo(5), bodyText: "Write to bo@x.io or see www.x.io." });
    await read(message.id);
    const text = region().querySelector("pre.read-text") as HTMLElement;
    expect([...text.querySelectorAll("a")].map((a) => [a.textContent, a.getAttribute("href"), a.getAttribute("rel")])).toEqual([
      ["bo@x.io", "mailto:bo@x.io", "noreferrer noopener"],
      ["www.x.io", "https://www.x.io", "noreferrer noopener"],
    ]);
    fireEvent.click(within(text).getByText("bo@x.io"));
    expect(prefill()).toEqual({ to: ["bo@x.io"] });
  });

  test.each([
    ["with listed attachments", true, "This message has no readable text. Its attachments are below."],
    ["without", false, "This message has no readable text. It may have been sent malformed."],
  ])("no body at all, %s", async (_case, attached, text) => {
    const message = world.add({ sentAt: minutesAgo(5), bodyText: null });
    if (attached) {
      rig.harness.standin.state.world.attachments.push({ id: crypto.randomUUID(), messageId: message.id, filename: "a.pdf", mimeType: "application/pdf", isInline: false, bytes: Buffer.from("%PDF") });
    }
    await read(message.id);
    expect(region().querySelector(".read-empty")?.textContent).toBe(text);
  });

  test("a pending body shows its snippet and a skeleton, and once stalled offers Try again", async () => {
    const message = world.add({ sentAt: minutesAgo(5), bodyText: "Snippet of the body", bodyPending: true });
    await read(message.id);
    expect(region().querySelector(".read-pending p")?.textContent).toBe("Snippet of the body");
    expect(region().querySelectorAll(".read-pending .skeleton-row")).toHaveLength(3);
    act(() => useMailStore.setState({ bodyStalled: true }));
    expect(region().querySelector(".read-pending .muted")?.textContent).toBe("Still fetching this message from the mail server. Try again");
    world.message(message.id).bodyPending = false;
    const fetched = rig.callsOf("message").length;
    fireEvent.click(button("Try again"));
    await until(() => rig.callsOf("message").length > fetched, "the new fetch");
    await settled();
    expect(region().querySelector("pre.read-text")?.textContent).toBe("Snippet of the body");
  });
});

describe("invitation and attachments", () => {
  const attach = (messageId: string, filename: string, mimeType: string, isInline: boolean) =>
    rig.harness.standin.state.world.attachments.push({ id: crypto.randomUUID(), messageId, filename, mimeType, isInline, bytes: Buffer.from("x") });

  test("an inline calendar part alone brings the invitation card but no attachment bar", async () => {
    const message = world.add({ sentAt: minutesAgo(5) });
    attach(message.id, "part", "TEXT/CALENDAR; method=REQUEST", true);
    await read(message.id);
    expect(rig.callsOf("invitationFor")).toEqual([[message.id]]);
    expect(region().querySelector(".attachment-bar")).toBeNull();
  });

  test("listed attachments reach the bar; messages without a calendar part ask for no invitation", async () => {
    const message = world.add({ sentAt: minutesAgo(5) });
    attach(message.id, "logo.png", "image/png", true);
    attach(message.id, "offer.pdf", "application/pdf", false);
    await read(message.id);
    expect([...region().querySelectorAll(".attachment-card .attachment-name")].map((n) => n.textContent)).toEqual(["offer.pdf"]);
    expect(rig.callsOf("invitationFor")).toEqual([]);
  });
});

describe("thread timeline", () => {
  function thread(count: number, bodies: (string | null)[] = []) {
    const threadId = crypto.randomUUID();
    rig.harness.standin.state.world.threads.push(newThread(threadId));
    return Array.from({ length: count }, (_, i) =>
      world.add({ sentAt: minutesAgo(30 - i), threadId, subject: `Step ${i + 1}`, fromName: `Person ${i + 1}`, bodyText: bodies[i] === undefined ? `Text ${i + 1}` : bodies[i] ?? null }),
    );
  }
  const head = () => screen.queryByRole("region", { name: "Also in this conversation" })?.querySelector(".thread-timeline-head")?.textContent;
  const rows = () => screen.getAllByRole("button", { expanded: false }).concat(screen.queryAllByRole("button", { expanded: true }));
  const row = (sender: string) => rows().find((b) => b.querySelector(".thread-row-from")?.textContent === sender) as HTMLElement;

  test("a thread of one shows no timeline", async () => {
    const [only] = thread(1);
    await read(only?.id ?? "");
    expect(head()).toBeUndefined();
  });

  test("a thread of three shows the other two, in the thread's order, also when newer than the open one", async () => {
    const [, second] = thread(3);
    await read(second?.id ?? "");
    expect(head()).toBe("1 earlier and 1 later message in this conversation");
    const senders = [...document.querySelectorAll(".thread-row-from")].map((s) => s.textContent);
    expect(senders).toEqual(["Person 1", "Person 3"]);
    expect(row("Person 3").querySelector(".thread-row-snippet")?.textContent).toBe("Text 3");
  });

  test.each([
    [3, 0, "3 earlier messages in this conversation"],
    [1, 0, "1 earlier message in this conversation"],
    [0, 1, "1 later message in this conversation"],
    [0, 2, "2 later messages in this conversation"],
    [2, 1, "2 earlier and 1 later message in this conversation"],
  ])("with %i messages before the open one and %i after, the head reads %s", (earlier, later, text) => {
    expect(timelineHead(earlier, later)).toBe(text);
  });

  test("expanded rows stay open when another message of the same thread is opened from the timeline", async () => {
    const [, , third] = thread(4);
    await read(third?.id ?? "");
    fireEvent.click(row("Person 1"));
    fireEvent.click(row("Person 2"));
    expect(row("Person 1").getAttribute("aria-expanded")).toBe("true");
    const second = row("Person 2").closest("li") as HTMLElement;
    expect(second.querySelector(".thread-body pre")?.textContent).toBe("Text 2");
    fireEvent.click(within(second).getByRole("button", { name: "Open as the message" }));
    await until(() => useMailStore.getState().selectedThread !== null, "the thread");
    await settled();
    expect(head()).toBe("1 earlier and 2 later messages in this conversation");
    expect(["Person 1", "Person 3", "Person 4"].map((p) => row(p).getAttribute("aria-expanded"))).toEqual(["true", "false", "false"]);
  });

  test("switched away, the mail workspace holds no timeline; shown again, its rows are back as they were", async () => {
    const [, second] = thread(3);
    const inWorkspace = (shown: boolean) => (
      <WithScreens>
        <WorkspaceShown value={shown}>
          <ReaderPane />
        </WorkspaceShown>
      </WithScreens>
    );
    const view = render(inWorkspace(true));
    await act(() => useMailStore.getState().selectMessage(second?.id ?? ""));
    await settled();
    fireEvent.click(row("Person 3"));
    view.rerender(inWorkspace(false));
    expect(document.querySelector(".thread-timeline")).toBeNull();
    view.rerender(inWorkspace(true));
    expect(head()).toBe("1 earlier and 1 later message in this conversation");
    expect(["Person 1", "Person 3"].map((p) => row(p).getAttribute("aria-expanded"))).toEqual(["false", "true"]);
  });

  test("opening a message of another thread empties the expanded rows", async () => {
    const [, second] = thread(2);
    const [elsewhere] = thread(1);
    await read(second?.id ?? "");
    fireEvent.click(row("Person 1"));
    await act(() => useMailStore.getState().selectMessage(elsewhere?.id ?? ""));
    await settled();
    await act(() => useMailStore.getState().selectMessage(second?.id ?? ""));
    await settled();
    expect(row("Person 1").getAttribute("aria-expanded")).toBe("false");
  });

  test("a row without text offers to open it; Reply to this one answers that message", async () => {
    const [first, second] = thread(2, [null]);
    await read(second?.id ?? "");
    fireEvent.click(row("Person 1"));
    expect(screen.getByText(/body is outside the stored window/).textContent).toBe("This message’s body is outside the stored window. Open it");
    fireEvent.click(button("Reply to this one"));
    expect(prefill()).toEqual({ to: ["sender@example.com"], subject: "Re: Step 1", inReplyToEmailId: first?.id, mailboxId: first?.mailboxId });
  });
});

describe("the selection menu", () => {
  const select = (text: string) => vi.spyOn(window, "getSelection").mockReturnValue({ toString: () => text } as Selection);
  const menu = () => screen.getByRole("menu");
  const items = () => within(menu()).getAllByRole("menuitem").map((item) => [item.textContent, (item as HTMLButtonElement).disabled]);

  test("without a selection it offers the message under its subject", async () => {
    await read(world.add({ sentAt: minutesAgo(5), subject: "Pallets for Riga" }).id);
    select("   ");
    fireEvent.contextMenu(region().querySelector(".read-body") as HTMLElement, { clientX: 20, clientY: 30 });
    expect(menu().querySelector(".context-menu-header")?.textContent).toBe("Pallets for Riga");
    expect(items()).toEqual([
      ["Task from this email", false],
      ["New reference from this email", false],
      ["Copy", true],
    ]);
  });

  test("a long selection heads the menu by its first 60 characters and becomes a to-do", async () => {
    const reference = rig.harness.standin.state.world.references[0];
    const message = world.add({ sentAt: minutesAgo(5), referenceId: reference?.id ?? null });
    await read(message.id);
    const selection = "x".repeat(100);
    select(`  ${selection}\n`);
    fireEvent.contextMenu(region().querySelector(".read-body") as HTMLElement);
    expect(menu().querySelector(".context-menu-header")?.textContent).toBe(`“${"x".repeat(60)}”…`);
    expect(items().map(([label]) => label)).toEqual(["Task from selection", "New reference from selection", "Open its reference", "Copy"]);
    fireEvent.click(screen.getByRole("menuitem", { name: "Task from selection" }));
    await screen.findByText(`Task created: ${"x".repeat(60)}`);
    const made = rig.harness.standin.state.world.todos.find((t) => t.sourceEmailId === message.id);
    expect([made?.title, made?.referenceId, made?.mailboxId]).toEqual([selection, reference?.id, message.mailboxId]);
  });

  test("a new reference from the message takes the subject without its prefixes and opens it", async () => {
    const message = world.add({ sentAt: minutesAgo(5), subject: "Fwd: RE: Reefer slots week 12" });
    await read(message.id);
    fireEvent.contextMenu(region().querySelector(".read-body") as HTMLElement);
    fireEvent.click(screen.getByRole("menuitem", { name: "New reference from this email" }));
    await until(() => useWorkStore.getState().activeReference !== null, "the new reference");
    const made = rig.harness.standin.state.world.references.find((r) => r.title === "Reefer slots week 12");
    expect([useNavigationStore.getState().view, useWorkStore.getState().activeReference?.id, made?.primaryMailboxId]).toEqual(["references", made?.id, message.mailboxId]);
    expect(world.message(message.id).referenceId).toBe(made?.id);
  });

  test("Copy writes the selection to the clipboard", async () => {
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    await read(world.add({ sentAt: minutesAgo(5) }).id);
    select("rate 1450 EUR");
    fireEvent.contextMenu(region().querySelector(".read-body") as HTMLElement);
    fireEvent.click(screen.getByRole("menuitem", { name: "Copy" }));
    expect(writeText).toHaveBeenCalledWith("rate 1450 EUR");
    Reflect.deleteProperty(navigator, "clipboard");
  });
});

describe("a message that cannot be opened", () => {
  /** Puts the message's row into the list, as the list pane shows it before it is opened. */
  const listed = async (id: string) => {
    const row = (await rig.context.api.messages({ search: "" })).find((r) => r.id === id);
    if (!row) throw new Error("no row");
    useMailStore.setState({ messages: [row] });
  };
  const refusal = (status: number, code: string, message: string) => ({ kind: "status" as const, status, envelope: { code, message } });
  test.each([
    ["no longer on the server", refusal(404, "NOT_FOUND", "That message is gone"), "That message is gone"],
    ["no longer shared", refusal(403, "FORBIDDEN", "You no longer have access to this mailbox"), "You no longer have access to this mailbox"],
    ["a failing server", refusal(500, "INTERNAL", "The service stumbled"), "The service stumbled"],
    ["offline, not in the offline copy", { kind: "drop" as const }, "It is not in the offline copy, and Zarim cannot reach the server."],
  ])("%s: the reader says so with the reason, the answers wait, and Try again opens it", async (_case, fault, reason) => {
    const message = world.add({ sentAt: minutesAgo(5), subject: "Gone soon", bodyText: "Hello" });
    await listed(message.id);
    rig.harness.standin.controls.addFault({ op: "message", ...fault, times: 1 });
    await read(message.id);
    expect(screen.getByRole("heading").textContent).toBe("This message could not be opened");
    expect(screen.getByText(reason)).toBeTruthy();
    expect(document.querySelector(".skeleton-row")).toBeNull();
    expect(screen.queryByRole("button", { name: "Reply" })).toBeNull();
    fireEvent.click(button("Try again"));
    await settled();
    expect(region().textContent).toContain("Hello");
  });

  test("while the message itself comes, the list row shows and the answers wait", async () => {
    const message = world.add({ sentAt: minutesAgo(5), subject: "On its way", bodyText: "Hello" });
    await listed(message.id);
    rig.harness.standin.controls.addFault({ op: "message", kind: "delay", ms: 300, times: 1 });
    render(<ReaderPane />, { wrapper: WithScreens });
    act(() => void useMailStore.getState().selectMessage(message.id));
    expect((button("Reply") as HTMLButtonElement).disabled).toBe(true);
    await settled();
    expect((button("Reply") as HTMLButtonElement).disabled).toBe(false);
  });
});
