import type { AskResponse, AskTurn } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { formatDate } from "../../shell/dates.js";

// The thread of questions and answers the Ask view shows, and the texts it derives from answers.

export interface Turn {
  question: string;
  answer: AskResponse | null;
  error: string | null;
}

export const exampleQuestions = [
  "What is still outstanding on this job?",
  "What did the supplier reply about the dates?",
  "Find the invoice we sent this client last year",
  "Why did we change the booking?",
] as const;

/** A stored answer as a response: its text, whether it answered and its cost; nothing searched or cited. */
function storedAnswer(conversationId: string, message: AskTurn): AskResponse {
  return {
    conversationId,
    messageId: message.id,
    answered: message.answered,
    answer: message.content,
    citations: [],
    searched: { mailboxes: [], from: null, to: null, candidatesConsidered: 0 },
    hiddenByPermission: 0,
    unanalyzedCandidates: 0,
    recoveryEstimate: null,
    degraded: false,
    credits: message.credits,
    suggestedActions: [],
  };
}

/** A stored conversation as turns: each question starts one, the latest answer after it is its answer. */
export function turnsFromHistory(conversationId: string, messages: readonly AskTurn[]): Turn[] {
  const turns: Turn[] = [];
  for (const message of messages) {
    if (message.role === "user") {
      turns.push({ question: message.content, answer: null, error: null });
      continue;
    }
    const last = turns.at(-1);
    if (last) last.answer = storedAnswer(conversationId, message);
  }
  return turns;
}

/** What an answer searched, what it left out and what it cost. */
export function scopeLine({ searched, hiddenByPermission, credits }: AskResponse): string {
  const mailboxes = searched.mailboxes.length > 0 ? searched.mailboxes.join(", ") : "no mailboxes";
  const period = searched.from ? ` from ${formatDate(searched.from)} to ${formatDate(searched.to)}` : "";
  const hidden = hiddenByPermission > 0 ? ` ${counted(hiddenByPermission, "message", "messages")} you cannot access were excluded.` : "";
  const cost = credits > 0 ? ` · ${credits} credits` : "";
  return `Searched ${mailboxes}${period}, ${searched.candidatesConsidered} candidates considered.${hidden}${cost}`;
}

/** The title of a to-do made from an answer: its first 120 characters, never half a character. */
export const todoTitleFrom = (answer: string): string => Array.from(answer).slice(0, 120).join("");
