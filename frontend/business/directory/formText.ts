/** A typed text as the server takes it: trimmed, or null when nothing but white space was typed. */
export const textOrNull = (text: string): string | null => text.trim() || null;
