// Frames of the realtime websocket (Phoenix channels): version 1.0.0 sends objects,
// version 2.0.0 sends arrays of join_ref, ref, topic, event and payload.

export interface Frame {
  join_ref: string | null;
  ref: string | null;
  topic: string;
  event: string;
  payload: Record<string, unknown>;
}

export type Vsn = "1.0.0" | "2.0.0";

export function decodeFrame(vsn: Vsn, text: string): Frame | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (vsn === "2.0.0") {
    if (!Array.isArray(value) || value.length !== 5) return null;
    const [join_ref, ref, topic, event, payload] = value as unknown[];
    return frameOf({ join_ref, ref, topic, event, payload });
  }
  return typeof value === "object" && value !== null ? frameOf(value as Record<string, unknown>) : null;
}

function frameOf(value: Record<string, unknown>): Frame | null {
  const { join_ref, ref, topic, event, payload } = value;
  if (typeof topic !== "string" || typeof event !== "string") return null;
  return {
    join_ref: typeof join_ref === "string" ? join_ref : null,
    ref: typeof ref === "string" ? ref : null,
    topic,
    event,
    payload: typeof payload === "object" && payload !== null ? (payload as Record<string, unknown>) : {},
  };
}

export function encodeFrame(vsn: Vsn, frame: Frame): string {
  if (vsn === "2.0.0") return JSON.stringify([frame.join_ref, frame.ref, frame.topic, frame.event, frame.payload]);
  return JSON.stringify(frame);
}
