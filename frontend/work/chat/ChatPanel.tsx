import { useState, type FormEvent } from "react";
import type { ChatMessage } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { errorText } from "../../core/errorText.js";
import { formatDateTime } from "../../shell/dates.js";
import { ErrorState, SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { fetchColleagues, type Colleague } from "../requests/colleagues.js";
import { ContextCards } from "../requests/ContextCards.js";
import { ChatStartForm } from "./ChatStartForm.js";
import { threadTitle } from "./threadTitle.js";

const noColleagues: Colleague[] = [];

interface Thread {
  threadId: string;
  messages: ChatMessage[];
}

/**
 * The member's internal conversations and the chosen one's messages. A refused start or send goes
 * to the window's notices.
 */
export function ChatPanel() {
  const ownId = useSessionStore((state) => state.bootstrap?.activeWorkspace?.membershipId ?? null);
  const [chosenId, setChosenId] = useState<string | null>(null);
  const [draft, setDraft] = useState("");
  const write = useWrite();
  const busy = write.running !== null;
  const [starting, setStarting] = useState(false);
  const [ticked, setTicked] = useState<string[]>([]);
  const threadsRead = useRead((api) => api.chatThreads(), []);
  // Each answer carries its conversation, so another one's messages never show.
  const messagesRead = useRead(
    (api) => (chosenId === null ? Promise.resolve(null) : api.chatMessages(chosenId).then((messages): Thread => ({ threadId: chosenId, messages }))),
    [chosenId],
  );
  const threads = threadsRead.data ?? [];
  const shown = messagesRead.data;
  // Asked for the first time the form to start a conversation opens.
  const [colleaguesWanted, setColleaguesWanted] = useState(false);
  const colleagues =
    useRead((api) => (colleaguesWanted ? fetchColleagues(api, ownId) : Promise.resolve(noColleagues)), [colleaguesWanted, ownId]).data ?? noColleagues;

  function openForm() {
    setStarting(true);
    setColleaguesWanted(true);
  }

  function toggle(membershipId: string, on: boolean) {
    setTicked((now) => (on ? [...now, membershipId] : now.filter((id) => id !== membershipId)));
  }

  async function start() {
    const outcome = await write.run(true, (api) => api.startChat(ticked), { notice: true });
    if (!outcome.done) return;
    setTicked([]);
    setStarting(false);
    setChosenId(outcome.value.id);
  }

  async function send(event: FormEvent) {
    event.preventDefault();
    const body = draft.trim();
    if (!body || !chosenId) return;
    const outcome = await write.run(true, (api) => api.sendChat(chosenId, body, []), { notice: true });
    if (outcome.done) setDraft("");
  }

  const messages = shown && shown.threadId === chosenId ? shown.messages : [];
  return (
    <div className="chat-layout">
      <div className="chat-threads">
        {starting ? (
          <ChatStartForm
            colleagues={colleagues}
            ticked={ticked}
            busy={busy}
            onToggle={toggle}
            onStart={() => void start()}
            onCancel={() => setStarting(false)}
          />
        ) : (
          <button type="button" className="btn-ghost chat-start-button" onClick={openForm}>
            <Icon name="plus" size={13} /> New conversation
          </button>
        )}
        {threadsRead.failed ? (
          <ErrorState message={errorText(threadsRead.error, "Your conversations could not be loaded")} onRetry={threadsRead.reload} />
        ) : threads.length === 0 ? (
          threadsRead.loading ? (
            <SkeletonList rows={3} />
          ) : (
          <p className="muted small">No conversations yet. Start one above, and everyone in it sees the whole thread.</p>
          )
        ) : (
          <ul>
            {threads.map((thread) => (
              <li key={thread.id}>
                <button
                  type="button"
                  className={thread.id === chosenId ? "chat-thread is-active" : "chat-thread"}
                  aria-pressed={thread.id === chosenId}
                  onClick={() => setChosenId(thread.id)}
                >
                  <strong>{threadTitle(thread)}</strong>
                  <span className="muted small">{thread.preview || "No messages yet"}</span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
      <div className="chat-messages">
        {chosenId === null ? (
          <p className="muted">Pick a conversation.</p>
        ) : (
          <>
            <div className="chat-scroll">
              {messagesRead.failed && (
                <ErrorState message={errorText(messagesRead.error, "The messages could not be loaded")} onRetry={messagesRead.reload} />
              )}
              {messages.map((message) => (
                <div key={message.id} className="chat-message">
                  <div className="chat-meta">
                    <strong>{message.sender.name}</strong>
                    <span className="muted small">{formatDateTime(message.createdAt)}</span>
                  </div>
                  {message.body && <p>{message.body}</p>}
                  <ContextCards cards={message.context} />
                </div>
              ))}
            </div>
            <form className="chat-compose" onSubmit={(event) => void send(event)}>
              <input
                value={draft}
                placeholder="Write a message"
                aria-label="Message"
                onChange={(event) => setDraft(event.target.value)}
              />
              <button type="submit" className="btn-primary" disabled={busy || !draft.trim()}>
                Send
              </button>
            </form>
          </>
        )}
      </div>
    </div>
  );
}
