// Checks of the host's small answers, kept apart from the schema library so that the first
// screen's calls do not wait for it.

function refused(command: string, what: string): never {
  throw new TypeError(`${command} answered something other than ${what}`);
}

export function textOrNull(answer: unknown, command: string): string | null {
  return answer === null || typeof answer === "string" ? answer : refused(command, "a text or null");
}

export function trueOrFalse(answer: unknown, command: string): boolean {
  return typeof answer === "boolean" ? answer : refused(command, "true or false");
}

export function texts(answer: unknown, command: string): string[] {
  return Array.isArray(answer) && answer.every((entry) => typeof entry === "string") ? answer : refused(command, "a list of texts");
}

/** The `label` of an event payload that names a window, or null when it names none. */
export function labelOf(payload: unknown): string | null {
  if (typeof payload !== "object" || payload === null || !("label" in payload)) return null;
  return typeof payload.label === "string" ? payload.label : null;
}
