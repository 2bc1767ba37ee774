// How quickly a company answers: over the messages put to it in the last six months, the median
// time from each message to the first answer in its thread.

const SIX_MONTHS_MS = 183 * 86_400_000;

export interface ThreadMessage {
  threadId: string;
  sentAt: string;
  isOutbound: boolean;
}

export function replyTimes(mail: readonly ThreadMessage[], nowIso: string): { asked: number; replied: number; medianReplySeconds: number | null } {
  const since = Date.parse(nowIso) - SIX_MONTHS_MS;
  const asked = mail.filter((m) => m.isOutbound && Date.parse(m.sentAt) >= since);
  const waits = asked.flatMap((question) => {
    const answers = mail.filter((m) => !m.isOutbound && m.threadId === question.threadId && m.sentAt > question.sentAt).map((m) => Date.parse(m.sentAt));
    return answers.length ? [(Math.min(...answers) - Date.parse(question.sentAt)) / 1000] : [];
  });
  return { asked: asked.length, replied: waits.length, medianReplySeconds: median(waits) };
}

function median(values: number[]): number | null {
  if (!values.length) return null;
  const sorted = values.toSorted((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? (sorted[middle] ?? null) : ((sorted[middle - 1] ?? 0) + (sorted[middle] ?? 0)) / 2;
}
