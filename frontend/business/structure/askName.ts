/** Asks in the web view's plain prompt; null when it is cancelled or answered blank. */
export const askName = (question: string, current?: string): string | null => window.prompt(question, current)?.trim() || null;
