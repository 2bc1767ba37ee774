import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { buildChatThread } from "../../core/contract/fixtures/index.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { formatDateTime } from "../../shell/dates.js";
import { useNoticeStore } from "../../core/notices/noticeStore.js";
import { membershipIds, teamBooks } from "../requests/testing/teamWorld.js";
import { ChatPanel } from "./ChatPanel.js";
import { threadTitle } from "./threadTitle.js";

const rig = screenRig();
afterEach(cleanup);

const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const threadRows = () => [...document.querySelectorAll(".chat-thread")].map((row) => [row.className, row.textContent]);
const messageRows = () => [...document.querySelectorAll(".chat-message")].map((m) => m.textContent);
const input = () => screen.getByRole("textbox", { name: "Message" }) as HTMLInputElement;
const chat = (subject: string) => {
  const found = teamBooks(rig).chats.find((c) => c.subject === subject);
  if (!found) throw new Error(`no chat "${subject}"`);
  return found;
};

async function mount() {
  render(<ChatPanel />);
  await waitFor(() => expect(threadRows().length).toBeGreaterThan(0));
}

async function openThread(title: string) {
  fireEvent.click(screen.getByRole("button", { name: new RegExp(`^${title}`) }));
  await waitFor(() => expect(messageRows().length).toBeGreaterThan(0));
}

test.each([
  ["the subject", { subject: "Reefers" }, "Reefers"],
  ["without one, the participants", { subject: null }, "Anna Berg, Ben Ortiz"],
  ["an empty subject counts as none", { subject: "" }, "Anna Berg, Ben Ortiz"],
  ["nameless participants are left out", { participants: [{ name: "" }, { name: "Ben Ortiz" }] }, "Ben Ortiz"],
  ["with neither, Chat", { participants: [{ name: "" }] }, "Chat"],
])("a conversation's title: %s", (_case, change, title) => {
  expect(threadTitle(buildChatThread(change))).toBe(title);
});

describe("reading", () => {
  test("the conversations in the server's order; choosing one shows its messages in order", async () => {
    teamBooks(rig).chats.push({ id: crypto.randomUUID(), subject: "Quiet", memberIds: [(await membershipIds(rig))["Mira Lindqvist"] ?? ""], messages: [] });
    await mount();
    expect(threadRows()).toEqual([
      ["chat-thread", "Week 12 reefersGood, go ahead."],
      ["chat-thread", "Mira Lindqvist, Jonas BergThanks, I'll look tonight."],
      ["chat-thread", "QuietNo messages yet"],
    ]);
    expect(screen.getByText("Pick a conversation.")).toBeTruthy();

    const [first] = chat("Week 12 reefers").messages;
    await openThread("Week 12 reefers");
    expect(threadRows()[0]?.[0]).toBe("chat-thread is-active");
    expect(screen.queryByText("Pick a conversation.")).toBeNull();
    expect(messageRows()).toEqual([
      `Tomas Hale${formatDateTime(first?.createdAt)}Baltic has two slots on Tuesday.`,
      expect.stringMatching(/^Priya Nair.+I'll take both for Castellano\.$/),
      expect.stringMatching(/^Mira Lindqvist.+Good, go ahead\.$/),
    ]);
  });

  test("a message without text shows its meta line and what it points at", async () => {
    chat("Week 12 reefers").messages.push({
      id: crypto.randomUUID(), sender: { name: "Priya Nair" }, createdAt: new Date().toISOString(), body: "", senderMembershipId: "",
      context: [{ kind: "reference", targetId: "t1", label: "Castellano booking", detail: "Reference", visible: false }],
    });
    await mount();
    await openThread("Week 12 reefers");
    const last = [...document.querySelectorAll(".chat-message")].at(-1) as HTMLElement;
    expect(last.querySelector("p")).toBeNull();
    expect(last.querySelector(".context-card")?.className).toBe("context-card is-hidden");
    expect(last.querySelector(".context-card")?.textContent).toBe("Castellano bookingReference");
  });

  test("a failed load shows the failure with Try again, never the empty list; trying again lists the conversations", async () => {
    rig.harness.standin.controls.addFault({ op: "chatThreads", kind: "status", status: 500, envelope: null, times: 1 });
    render(<ChatPanel />);
    await waitFor(() => expect(button("Try again")).toBeTruthy());
    expect(screen.queryByText(/^No conversations yet\./)).toBeNull();
    fireEvent.click(button("Try again"));
    await waitFor(() => expect(threadRows().length).toBeGreaterThan(0));
    expect(screen.queryByRole("button", { name: "Try again" })).toBeNull();
  });

  test("messages that fail to load say so in the conversation, and Try again shows them", async () => {
    await mount();
    rig.harness.standin.controls.addFault({ op: "chatMessages", kind: "status", status: 500, envelope: null, times: 1 });
    fireEvent.click(screen.getAllByRole("button", { pressed: false })[0] as HTMLElement);
    await waitFor(() => expect(button("Try again")).toBeTruthy());
    fireEvent.click(button("Try again"));
    await waitFor(() => expect(messageRows().length).toBeGreaterThan(0));
  });
});

describe("writing", () => {
  test("a message goes trimmed, the line empties and the conversation reloads; spaces alone cannot be sent", async () => {
    await mount();
    await openThread("Week 12 reefers");
    fireEvent.change(input(), { target: { value: "   " } });
    expect(button("Send").disabled).toBe(true);
    fireEvent.submit(input().form as HTMLFormElement);
    expect(rig.callsOf("sendChat")).toEqual([]);

    fireEvent.change(input(), { target: { value: "  On my way  " } });
    fireEvent.submit(input().form as HTMLFormElement);
    await waitFor(() => expect(messageRows().at(-1)).toMatch(/^Mira Lindqvist.+On my way$/));
    expect(rig.callsOf("sendChat")).toEqual([[chat("Week 12 reefers").id, "On my way", []]]);
    expect(input().value).toBe("");
    expect(rig.callsOf("chatMessages")).toHaveLength(2);
    // The conversation list shows it as the last message at once.
    await waitFor(() => expect(screen.getByRole("button", { name: /^Week 12 reefers/ }).textContent).toBe("Week 12 reefersOn my way"));
  });

  test("a refused message goes to the window's notices and stays in the line", async () => {
    rig.harness.standin.controls.addFault({ op: "sendChat", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Not yours" } });
    useNoticeStore.setState({ notices: [] });
    await mount();
    await openThread("Week 12 reefers");
    fireEvent.change(input(), { target: { value: "Hello" } });
    fireEvent.click(button("Send"));
    await waitFor(() => expect(useNoticeStore.getState().notices.map((notice) => notice.message)).toEqual(["Not yours"]));
    expect(input().value).toBe("Hello");
    await waitFor(() => expect(button("Send").disabled).toBe(false));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("starting a conversation", () => {
  const box = (name: string) => screen.getByRole("checkbox", { name }) as HTMLInputElement;
  const people = () => [...document.querySelectorAll(".chat-start-people li")].map((li) => li.textContent);

  async function openForm() {
    fireEvent.click(button("New conversation"));
    await waitFor(() => expect(people().length).toBeGreaterThan(0));
  }

  test("with the ticked colleagues; the new conversation is listed at once and chosen, with the form closed", async () => {
    const ids = await membershipIds(rig);
    await mount();
    await openForm();
    expect(people()).toEqual(["Tomas Hale", "Priya Nair", "Jonas Berg", "Elena Rossi"]);
    expect(button("Start").disabled).toBe(true);
    fireEvent.click(box("Elena Rossi"));
    fireEvent.click(box("Jonas Berg"));
    fireEvent.click(box("Elena Rossi"));
    fireEvent.click(button("Start"));

    await waitFor(() => expect(threadRows()[0]).toEqual(["chat-thread is-active", "Mira Lindqvist, Jonas BergNo messages yet"]));
    expect(rig.callsOf("startChat")).toEqual([[[ids["Jonas Berg"]]]]);
    expect(document.querySelector(".chat-start")).toBeNull();
    expect(screen.queryByText("Pick a conversation.")).toBeNull();
    expect(messageRows()).toEqual([]);
    expect(input()).toBeTruthy();

    await openForm();
    expect(box("Jonas Berg").checked).toBe(false);
  });

  test("Cancel keeps the ticks and the colleagues for the next opening", async () => {
    await mount();
    await openForm();
    fireEvent.click(box("Priya Nair"));
    fireEvent.click(button("Cancel"));
    expect(document.querySelector(".chat-start")).toBeNull();
    fireEvent.click(button("New conversation"));
    expect(box("Priya Nair").checked).toBe(true);
    expect(rig.callsOf("members")).toHaveLength(1);
  });

  test("alone in the workspace: nobody to tick and Start stays disabled", async () => {
    for (const membership of rig.harness.standin.state.world.memberships) {
      if (membership.organizationId === demoIds.organization && membership.userId !== demoIds.users.mira) membership.status = "REMOVED";
    }
    await mount();
    fireEvent.click(button("New conversation"));
    await waitFor(() => expect(rig.unanswered()).toBe(0));
    expect(screen.getByText("Nobody else is in this workspace yet.")).toBeTruthy();
    expect(button("Start").disabled).toBe(true);
  });

  test("one busy flag: Start waits while a message is sent and Send while a conversation starts", async () => {
    await mount();
    await openThread("Week 12 reefers");
    await openForm();
    fireEvent.click(box("Priya Nair"));
    rig.harness.standin.controls.addFault({ op: "sendChat", kind: "delay", ms: 150, times: 1 });
    fireEvent.change(input(), { target: { value: "Hello" } });
    fireEvent.click(button("Send"));
    expect(button("Start").disabled).toBe(true);
    await waitFor(() => expect(button("Start").disabled).toBe(false));

    rig.harness.standin.controls.addFault({ op: "startChat", kind: "delay", ms: 150, times: 1 });
    fireEvent.change(input(), { target: { value: "Again" } });
    fireEvent.click(button("Start"));
    expect(button("Send").disabled).toBe(true);
    await waitFor(() => expect(document.querySelector(".chat-start")).toBeNull());
  });

  test("a refused start goes to the window's notices; the form stays open with its ticks", async () => {
    rig.harness.standin.controls.addFault({ op: "startChat", kind: "status", status: 422, envelope: { code: "INVALID", message: "No" } });
    useNoticeStore.setState({ notices: [] });
    await mount();
    await openForm();
    fireEvent.click(box("Tomas Hale"));
    fireEvent.click(button("Start"));
    await waitFor(() => expect(useNoticeStore.getState().notices.map((notice) => notice.message)).toEqual(["No"]));
    await waitFor(() => expect(button("Start").disabled).toBe(false));
    expect(box("Tomas Hale").checked).toBe(true);
    expect(within(document.querySelector(".chat-threads") as HTMLElement).queryByRole("alert")).toBeNull();
  });
});
