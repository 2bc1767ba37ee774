import type { IncomingMessage } from "node:http";
import type { Duplex } from "node:stream";
import { WebSocketServer, type WebSocket } from "ws";

import type { SignedIn } from "../auth/service.js";
import { decodeFrame, encodeFrame, type Frame, type Vsn } from "./protocol.js";

// The realtime service: clients join channels with postgres_changes bindings and receive the
// rows that change. A row reaches a binding only when its filter matches and the channel's
// user belongs to the row's organisation, as row-level security would have it.

export interface Column {
  name: string;
  type: string;
}

export interface RealtimeOptions {
  apiKey: string;
  verify(token: string): SignedIn | null;
  isMember(userId: string, organizationId: string): boolean;
  clock(): number;
}

interface Binding {
  id: number;
  event: string;
  schema: string;
  table: string;
  filter: string | null;
  match: { column: string; value: string } | null;
}

interface Channel {
  joinRef: string | null;
  token: string | null;
  bindings: Binding[];
}

interface Connection {
  socket: WebSocket;
  vsn: Vsn;
  channels: Map<string, Channel>;
}

const websocketPath = "/realtime/v1/websocket";

export class RealtimeService {
  private readonly server = new WebSocketServer({ noServer: true });
  private readonly connections = new Set<Connection>();
  private nextBindingId = 1;

  constructor(private readonly options: RealtimeOptions) {}

  /** Takes an upgrade request for the realtime path; answers false for any other path. */
  upgrade(request: IncomingMessage, socket: Duplex, head: Buffer): boolean {
    const url = new URL(request.url ?? "/", "https://localhost");
    if (url.pathname !== websocketPath) return false;
    const vsn = url.searchParams.get("vsn") ?? "1.0.0";
    if (url.searchParams.get("apikey") !== this.options.apiKey || (vsn !== "1.0.0" && vsn !== "2.0.0")) {
      socket.end("HTTP/1.1 403 Forbidden\r\nConnection: close\r\n\r\n");
      return true;
    }
    this.server.handleUpgrade(request, socket, head, (ws) => this.accept(ws, vsn));
    return true;
  }

  /** The number of postgres_changes bindings of joined channels. */
  bindingCount(): number {
    let count = 0;
    for (const connection of this.connections) for (const channel of connection.channels.values()) count += channel.bindings.length;
    return count;
  }

  /** The access token each joined channel holds now, as a test waits for a refreshed one to arrive. */
  channelTokens(): (string | null)[] {
    return [...this.connections].flatMap((connection) => [...connection.channels.values()].map((channel) => channel.token));
  }

  /** Sends an UPDATE of a row of `schema.table` to every binding that may see it. */
  publishUpdate(table: string, columns: Column[], record: Record<string, unknown>, oldRecord: Record<string, unknown>, organizationId: string): number {
    let delivered = 0;
    for (const connection of this.connections) {
      for (const [topic, channel] of connection.channels) {
        const ids = channel.bindings
          .filter((b) => b.schema === "public" && b.table === table && (b.event === "*" || b.event === "UPDATE"))
          .filter((b) => !b.match || String(record[b.match.column]) === b.match.value)
          .map((b) => b.id);
        if (ids.length === 0) continue;
        const signedIn = channel.token ? this.options.verify(channel.token) : null;
        if (!signedIn) {
          this.closeChannel(connection, topic, channel, "Token has expired or was signed out");
          continue;
        }
        if (!this.options.isMember(signedIn.user.id, organizationId)) continue;
        const data = { schema: "public", table, commit_timestamp: new Date(this.options.clock()).toISOString(), type: "UPDATE", columns, record, old_record: oldRecord, errors: null };
        this.send(connection, { join_ref: channel.joinRef, ref: null, topic, event: "postgres_changes", payload: { ids, data } });
        delivered += 1;
      }
    }
    return delivered;
  }

  /** Cuts every open connection without a closing handshake, as a lost network would; answers how many. */
  dropConnections(): number {
    const count = this.connections.size;
    for (const connection of this.connections) connection.socket.terminate();
    return count;
  }

  close(): void {
    this.dropConnections();
    this.server.close();
  }

  private accept(socket: WebSocket, vsn: Vsn): void {
    const connection: Connection = { socket, vsn, channels: new Map() };
    this.connections.add(connection);
    socket.on("close", () => this.connections.delete(connection));
    socket.on("message", (data, isBinary) => {
      if (isBinary) return;
      const frame = decodeFrame(vsn, data.toString());
      if (frame) this.receive(connection, frame);
    });
  }

  private receive(connection: Connection, frame: Frame): void {
    const reply = (status: "ok" | "error", response: Record<string, unknown>) =>
      this.send(connection, { join_ref: frame.join_ref, ref: frame.ref, topic: frame.topic, event: "phx_reply", payload: { status, response } });
    if (frame.topic === "phoenix") {
      if (frame.event === "heartbeat") reply("ok", {});
      return;
    }
    const channel = connection.channels.get(frame.topic);
    switch (frame.event) {
      case "phx_join":
        this.join(connection, frame, reply);
        return;
      case "access_token": {
        const token = frame.payload.access_token;
        if (!channel) return;
        if (typeof token === "string" && this.options.verify(token)) {
          channel.token = token;
          reply("ok", {});
        } else {
          this.closeChannel(connection, frame.topic, channel, "Invalid token");
        }
        return;
      }
      case "phx_leave":
        reply("ok", {});
        if (channel) {
          connection.channels.delete(frame.topic);
          this.send(connection, { join_ref: channel.joinRef, ref: null, topic: frame.topic, event: "phx_close", payload: {} });
        }
        return;
      default:
        if (frame.ref) reply("ok", {});
    }
  }

  private join(connection: Connection, frame: Frame, reply: (status: "ok" | "error", response: Record<string, unknown>) => void): void {
    const config = (frame.payload.config ?? {}) as { postgres_changes?: unknown };
    const requested = Array.isArray(config.postgres_changes) ? (config.postgres_changes as Record<string, unknown>[]) : [];
    const token = typeof frame.payload.access_token === "string" ? frame.payload.access_token : null;
    if (token !== null && token !== this.options.apiKey && !this.options.verify(token)) {
      reply("error", { reason: "Invalid token" });
      return;
    }
    const bindings: Binding[] = [];
    for (const binding of requested) {
      const filter = typeof binding.filter === "string" && binding.filter !== "" ? binding.filter : null;
      const match = filter === null ? null : /^(\w+)=eq\.(.+)$/.exec(filter);
      if (filter !== null && !match) {
        reply("error", { reason: `Unsupported filter: ${filter}` });
        return;
      }
      bindings.push({
        id: this.nextBindingId++,
        event: String(binding.event ?? "*"),
        schema: String(binding.schema ?? "public"),
        table: String(binding.table ?? "*"),
        filter,
        match: match ? { column: match[1] ?? "", value: match[2] ?? "" } : null,
      });
    }
    connection.channels.set(frame.topic, { joinRef: frame.join_ref, token: token === this.options.apiKey ? null : token, bindings });
    reply("ok", { postgres_changes: bindings.map((b) => ({ id: b.id, event: b.event, schema: b.schema, table: b.table, ...(b.filter ? { filter: b.filter } : {}) })) });
    if (bindings.length > 0) {
      this.send(connection, { join_ref: frame.join_ref, ref: null, topic: frame.topic, event: "system", payload: { channel: frame.topic.replace(/^realtime:/, ""), extension: "postgres_changes", message: "Subscribed to PostgreSQL", status: "ok" } });
    }
  }

  private closeChannel(connection: Connection, topic: string, channel: Channel, message: string): void {
    connection.channels.delete(topic);
    this.send(connection, { join_ref: channel.joinRef, ref: null, topic, event: "system", payload: { channel: topic, extension: "system", message, status: "error" } });
    this.send(connection, { join_ref: channel.joinRef, ref: null, topic, event: "phx_close", payload: {} });
  }

  private send(connection: Connection, frame: Frame): void {
    connection.socket.send(encodeFrame(connection.vsn, frame));
  }
}
