import { useWrite } from "../../shell/useWrite.js";

/**
 * Marks an assistant's answer as not useful. The mark is a hint to the assistant: a failure to
 * record it is not shown.
 */
export function useRateAnswer(): (messageId: string) => void {
  const write = useWrite();
  return (messageId) => void write.run(true, (api) => api.rateAnswer(messageId, false));
}
