import { z } from "zod";
import { emit, listen, type Unlisten } from "../desktop/index.js";
import { mailViews, type MailView } from "./mailViews.js";
import { panelNames, type PanelName } from "./fragments.js";

// The cross-window bus: each page wraps its messages in an envelope with its own sender id, so
// that a window never handles its own messages, and checks every message it receives.

export const panelBusName = "zarim:panels";

export type PanelMessage =
  | { kind: "hello" }
  | { kind: "selection"; emailId: string | null }
  | { kind: "view"; view: MailView }
  | { kind: "attach"; panel: PanelName }
  | { kind: "work-changed" };

const panelMessage: z.ZodType<PanelMessage> = z.discriminatedUnion("kind", [
  z.object({ kind: z.literal("hello") }),
  z.object({ kind: z.literal("selection"), emailId: z.string().nullable() }),
  z.object({ kind: z.literal("view"), view: z.enum(mailViews) }),
  z.object({ kind: z.literal("attach"), panel: z.enum(panelNames) }),
  z.object({ kind: z.literal("work-changed") }),
]);

const envelope = z.object({ source: z.string(), message: z.unknown() });

const randomBase36 = (length: number) =>
  Array.from(crypto.getRandomValues(new Uint8Array(length)), (byte) => (byte % 36).toString(36)).join("");

/** This page's sender id, drawn once when the page starts. */
export const panelBusSourceId = `${Date.now().toString(36)}-${randomBase36(6)}`;

/** Sends a message to the other windows; a failed send is lost. */
export function postPanelMessage(message: PanelMessage): void {
  emit(panelBusName, { source: panelBusSourceId, message }).catch(() => {});
}

/** The message of a received envelope from another page, when it is one of the bus's messages. */
export function readPanelEnvelope(payload: unknown, ownSource = panelBusSourceId): PanelMessage | null {
  const wrapped = envelope.safeParse(payload);
  if (!wrapped.success || wrapped.data.source === ownSource) return null;
  const message = panelMessage.safeParse(wrapped.data.message);
  return message.success ? message.data : null;
}

/** Calls the handler with every message from another window; answers the unsubscribe. */
export function onPanelMessage(handler: (message: PanelMessage) => void): Unlisten {
  let stopped = false;
  let stop: Unlisten | undefined;
  listen(panelBusName, (payload) => {
    const message = readPanelEnvelope(payload);
    if (message && !stopped) handler(message);
  })
    .then((unlisten) => {
      stop = unlisten;
      if (stopped) unlisten();
    })
    .catch(() => {});
  return () => {
    stopped = true;
    stop?.();
  };
}
