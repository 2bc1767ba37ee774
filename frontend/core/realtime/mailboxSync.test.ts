import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { subscribeMailboxSync, type MailboxSyncHandle } from "./index.js";

const backend = vi.hoisted(() => ({ getAuthClient: vi.fn(), getAccessToken: vi.fn() }));
vi.mock("../backend/index.js", () => backend);

const org = "00000000-0000-4000-8000-0000000000aa";
const mailboxA = "00000000-0000-4000-8000-00000000000a";
const mailboxB = "00000000-0000-4000-8000-00000000000b";

type Status = "SUBSCRIBED" | "CHANNEL_ERROR" | "TIMED_OUT" | "CLOSED";

interface FakeChannel {
  name: string;
  filter?: unknown;
  row(values: Record<string, unknown>): void;
  report(status: Status): void;
  removed: boolean;
}

// The parts of the platform client the subscription uses, recording what it was asked.
function fakeClient() {
  const channels: FakeChannel[] = [];
  const client = {
    realtime: { setAuth: vi.fn(async (_token: string) => {}) },
    channel(name: string) {
      let onRow: (payload: { new: Record<string, unknown> }) => void = () => {};
      let onStatus: (status: Status) => void = () => {};
      const channel = {
        name,
        filter: undefined as unknown,
        removed: false,
        row: (values: Record<string, unknown>) => onRow({ new: values }),
        report: (status: Status) => onStatus(status),
        on(_kind: string, filter: unknown, callback: typeof onRow) {
          channel.filter = filter;
          onRow = callback;
          return channel;
        },
        subscribe(callback: typeof onStatus) {
          onStatus = callback;
          return channel;
        },
      };
      channels.push(channel);
      return channel;
    },
    removeChannel: vi.fn(async (channel: FakeChannel) => {
      channel.removed = true;
      return "ok";
    }),
  };
  return { client, channels, open: () => channels.filter((channel) => !channel.removed) };
}

let fake: ReturnType<typeof fakeClient>;
let handle: MailboxSyncHandle | undefined;
let onChange: ReturnType<typeof vi.fn<() => void>>;

const settle = () => vi.advanceTimersByTimeAsync(0);

async function subscribed(): Promise<FakeChannel> {
  handle = subscribeMailboxSync(org, onChange);
  await settle();
  const [channel] = fake.open();
  if (!channel) throw new Error("no channel was opened");
  channel.report("SUBSCRIBED");
  return channel;
}

beforeEach(() => {
  vi.useFakeTimers();
  fake = fakeClient();
  onChange = vi.fn<() => void>();
  backend.getAuthClient.mockReset().mockResolvedValue(fake.client);
  backend.getAccessToken.mockReset().mockResolvedValue("token-1");
});

afterEach(() => {
  handle?.stop();
  handle = undefined;
  vi.useRealTimers();
});

describe("the subscription", () => {
  test("listens to the organisation's sync-state updates with the current token", async () => {
    const channel = await subscribed();
    expect(fake.client.realtime.setAuth).toHaveBeenCalledWith("token-1");
    expect(channel.name).toBe(`mail:${org}`);
    expect(channel.filter).toEqual({ event: "UPDATE", schema: "public", table: "mailbox_sync_state", filter: `organization_id=eq.${org}` });
  });

  test("without a token it subscribes without giving one", async () => {
    backend.getAccessToken.mockResolvedValue(null);
    await subscribed();
    expect(fake.client.realtime.setAuth).not.toHaveBeenCalled();
  });

  test("a failure before the channel opens is swallowed and not retried", async () => {
    backend.getAuthClient.mockRejectedValue(new Error("Zarim is not reachable"));
    handle = subscribeMailboxSync(org, onChange);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(backend.getAuthClient).toHaveBeenCalledTimes(1);
    expect(fake.channels).toEqual([]);
  });
});

describe("changes", () => {
  test.each<[string, Record<string, unknown>[], number]>([
    ["a mailbox seen for the first time", [{ mailbox_id: mailboxA, indexed_count: 5 }], 0],
    ["the next different count", [{ mailbox_id: mailboxA, indexed_count: 5 }, { mailbox_id: mailboxA, indexed_count: 6 }], 1],
    ["the same count again", [{ mailbox_id: mailboxA, indexed_count: 5 }, { mailbox_id: mailboxA, indexed_count: 5 }], 0],
    ["first rows of two mailboxes", [{ mailbox_id: mailboxA, indexed_count: 5 }, { mailbox_id: mailboxB, indexed_count: 9 }], 0],
    ["a row without a mailbox", [{ indexed_count: 5 }, { indexed_count: 6 }], 0],
    ["a count that appears", [{ mailbox_id: mailboxA }, { mailbox_id: mailboxA, indexed_count: 1 }], 1],
    ["a count that goes", [{ mailbox_id: mailboxA, indexed_count: 1 }, { mailbox_id: mailboxA, indexed_count: null }], 1],
  ])("%s", async (_name, rows, callbacks) => {
    const channel = await subscribed();
    for (const row of rows) channel.row(row);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(onChange).toHaveBeenCalledTimes(callbacks);
  });

  test("two changes 100 ms apart give one callback, 400 ms after the first", async () => {
    const channel = await subscribed();
    channel.row({ mailbox_id: mailboxA, indexed_count: 1 });
    channel.row({ mailbox_id: mailboxA, indexed_count: 2 });
    await vi.advanceTimersByTimeAsync(100);
    channel.row({ mailbox_id: mailboxA, indexed_count: 3 });
    await vi.advanceTimersByTimeAsync(299);
    expect(onChange).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(onChange).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  test("a steady stream is not pushed back: one callback per 400 ms", async () => {
    const channel = await subscribed();
    channel.row({ mailbox_id: mailboxA, indexed_count: 0 });
    for (let count = 1; count <= 12; count += 1) {
      channel.row({ mailbox_id: mailboxA, indexed_count: count });
      await vi.advanceTimersByTimeAsync(100);
    }
    expect(onChange).toHaveBeenCalledTimes(3);
  });
});

describe("stop", () => {
  test("before the background start has finished, no channel opens", async () => {
    handle = subscribeMailboxSync(org, onChange);
    handle.stop();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(fake.channels).toEqual([]);
  });

  test("while the token is read, no channel opens", async () => {
    let token: (value: string) => void = () => {};
    backend.getAccessToken.mockImplementation(() => new Promise((resolve) => (token = resolve)));
    handle = subscribeMailboxSync(org, onChange);
    await settle();
    handle.stop();
    token("token-1");
    await settle();
    expect(fake.channels).toEqual([]);
  });

  test("cancels a pending callback and removes the channel, a failing removal included", async () => {
    const channel = await subscribed();
    fake.client.removeChannel.mockRejectedValueOnce(new Error("socket gone"));
    channel.row({ mailbox_id: mailboxA, indexed_count: 1 });
    channel.row({ mailbox_id: mailboxA, indexed_count: 2 });
    handle?.stop();
    await vi.advanceTimersByTimeAsync(1_000);
    expect(onChange).not.toHaveBeenCalled();
    expect(fake.client.removeChannel).toHaveBeenCalledWith(channel);
  });

  test("a new subscription of the same organisation waits until the old channel has left", async () => {
    const first = await subscribed();
    let left: (status: string) => void = () => {};
    fake.client.removeChannel.mockImplementationOnce(() => new Promise((resolve) => (left = resolve)));
    handle?.stop();
    handle = subscribeMailboxSync(org, onChange);
    await settle();
    expect(fake.channels).toEqual([first]);
    left("ok");
    await settle();
    expect(fake.channels).toHaveLength(2);
  });
});

describe("after the channel fails", () => {
  test.each<Status>(["CHANNEL_ERROR", "TIMED_OUT", "CLOSED"])("on %s it subscribes again 5 s later with the current token", async (status) => {
    const first = await subscribed();
    first.row({ mailbox_id: mailboxA, indexed_count: 1 });
    backend.getAccessToken.mockResolvedValue("token-2");
    first.report(status);
    await settle();
    expect(first.removed).toBe(true);
    await vi.advanceTimersByTimeAsync(4_999);
    expect(fake.channels).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    const [second] = fake.open();
    expect(fake.client.realtime.setAuth).toHaveBeenLastCalledWith("token-2");
    // Counts seen before the failure still count: a change missed meanwhile reloads the list.
    second?.row({ mailbox_id: mailboxA, indexed_count: 4 });
    await vi.advanceTimersByTimeAsync(400);
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  test("a resubscription that cannot read the token tries again, 10 s later", async () => {
    const first = await subscribed();
    backend.getAccessToken.mockRejectedValueOnce(new Error("offline"));
    first.report("CHANNEL_ERROR");
    await vi.advanceTimersByTimeAsync(5_000);
    expect(fake.open()).toEqual([]);
    await vi.advanceTimersByTimeAsync(9_999);
    expect(fake.open()).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(fake.open()).toHaveLength(1);
  });

  test("a refused channel is tried after 5, 10, 20 … s up to 5 minutes; one that subscribes starts again at 5 s", async () => {
    const refuseNext = async () => {
      const [channel] = fake.open();
      channel?.report("CHANNEL_ERROR");
      await settle();
    };
    const attemptsAfter = async (ms: number) => {
      const before = fake.channels.length;
      await vi.advanceTimersByTimeAsync(ms - 1);
      const early = fake.channels.length - before;
      await vi.advanceTimersByTimeAsync(1);
      return [early, fake.channels.length - before];
    };
    await subscribed();
    const waits: number[][] = [];
    for (const ms of [5_000, 10_000, 20_000, 40_000, 80_000, 160_000, 300_000, 300_000]) {
      await refuseNext();
      waits.push(await attemptsAfter(ms));
    }
    expect(waits).toEqual(Array.from({ length: 8 }, () => [0, 1]));

    fake.open()[0]?.report("SUBSCRIBED");
    await refuseNext();
    expect(await attemptsAfter(5_000)).toEqual([0, 1]);
  });

  test("a channel's own close after its removal starts nothing", async () => {
    const first = await subscribed();
    handle?.stop();
    first.report("CLOSED");
    await vi.advanceTimersByTimeAsync(60_000);
    expect(fake.channels).toEqual([first]);
  });
});
