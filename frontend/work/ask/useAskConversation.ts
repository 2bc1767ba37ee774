import { useRef, useState } from "react";
import { ApiError, apiClient } from "../../core/api/index.js";
import type { AskConversation, AskScope } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useRead } from "../../shell/useRead.js";
import { turnsFromHistory, type Turn } from "./askThread.js";

export const ALLOWANCE_EXHAUSTED = "AI_ALLOWANCE_EXHAUSTED";

export interface AskTarget {
  scope: Extract<AskScope, "WORKSPACE" | "REFERENCE">;
  referenceId: string | null;
}

export interface AskConversationThread {
  turns: Turn[];
  conversationId: string | null;
  summaries: AskConversation[];
  asking: boolean;
  allowanceExhausted: boolean;
  openingConversation: boolean;
  /** Asks the trimmed question; false when there is none or another question is under way. */
  ask(question: string, target: AskTarget): boolean;
  /** Forgets the shown conversation. */
  startNew(): void;
  /** Shows an earlier conversation; a failed load rejects and leaves the thread as it was. */
  openConversation(conversationId: string): Promise<void>;
}

const noSummaries: AskConversation[] = [];

const replaceLast = (turns: Turn[], change: Partial<Turn>): Turn[] => {
  const last = turns.at(-1);
  return last ? [...turns.slice(0, -1), { ...last, ...change }] : turns;
};

/** The Ask view's conversation with the server: its turns, the earlier conversations and the allowance. */
export function useAskConversation(): AskConversationThread {
  const [turns, setTurns] = useState<Turn[]>([]);
  const [conversationId, setConversationId] = useState<string | null>(null);
  // Read when the view opens and whenever a question changes them; a failed read lists none.
  const summariesRead = useRead((api) => api.askConversations(), [], { failure: { empty: noSummaries } });
  const summaries = summariesRead.data ?? noSummaries;
  const [asking, setAsking] = useState(false);
  const [allowanceExhausted, setAllowanceExhausted] = useState(false);
  const [openingConversation, setOpeningConversation] = useState(false);
  // Bumped whenever another thread replaces the shown one: answers of the old thread are dropped.
  const thread = useRef(0);

  function ask(text: string, target: AskTarget): boolean {
    const question = text.trim();
    if (!question || asking) return false;
    const asked = thread.current;
    setTurns((shown) => [...shown, { question, answer: null, error: null }]);
    setAsking(true);
    void apiClient
      .ask({ question, scope: target.scope, referenceId: target.referenceId, contactId: null, conversationId, approvedCredits: null })
      .then(
        (answer) => {
          if (thread.current !== asked) return;
          setConversationId(answer.conversationId);
          setTurns((shown) => replaceLast(shown, { answer }));
        },
        (failure: unknown) => {
          if (failure instanceof ApiError && failure.code === ALLOWANCE_EXHAUSTED) setAllowanceExhausted(true);
          if (thread.current === asked) setTurns((shown) => replaceLast(shown, { error: errorText(failure, "Could not answer that") }));
        },
      )
      .finally(() => setAsking(false));
    return true;
  }

  function startNew() {
    thread.current += 1;
    setConversationId(null);
    setTurns([]);
    summariesRead.reload();
  }

  async function openConversation(id: string) {
    const opened = thread.current;
    setOpeningConversation(true);
    try {
      const messages = await apiClient.askHistory(id);
      if (thread.current !== opened) return;
      thread.current += 1;
      setConversationId(id);
      setTurns(turnsFromHistory(id, messages));
    } finally {
      setOpeningConversation(false);
    }
  }

  return { turns, conversationId, summaries, asking, allowanceExhausted, openingConversation, ask, startNew, openConversation };
}
