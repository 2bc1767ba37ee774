// Start-up script of every window's top frame: the page's one door to the host.
// The host replaces the two placeholders with JSON texts before injecting it.
(() => {
  "use strict";
  const invocationKey = __ZARIM_INVOCATION_KEY__;
  const windowLabel = __ZARIM_WINDOW_LABEL__;
  const callbacks = new Map();
  let nextCallback = 1;

  function asBytes(args) {
    if (args instanceof ArrayBuffer) return new Uint8Array(args);
    if (ArrayBuffer.isView(args)) return new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
    return null;
  }

  // The Windows web view's channel carries plain JSON and no replies: a call goes with a number,
  // bytes as an array of numbers, and its answer comes back as a message with the same number.
  function numberedChannel(webview) {
    const pending = new Map();
    let nextCall = 1;
    webview.addEventListener("message", (event) => {
      const answer = event.data;
      const settle = pending.get(answer?.id);
      if (!settle) return;
      pending.delete(answer.id);
      settle(JSON.stringify(answer));
    });
    return {
      postMessage({ key, cmd, args }) {
        const id = nextCall++;
        const call = args instanceof Uint8Array ? { id, key, cmd, bytes: Array.from(args) } : { id, key, cmd, args };
        return new Promise((settle) => {
          pending.set(id, settle);
          webview.postMessage(call);
        });
      },
    };
  }

  const handler = window.webkit ? window.webkit.messageHandlers.zarim : numberedChannel(window.chrome.webview);

  // Bytes travel as the body of a POST on the application's own origin (the Windows channel
  // carries them itself); everything else as a message.
  async function send(cmd, args) {
    const bytes = asBytes(args);
    if (!bytes || !window.webkit) return handler.postMessage({ key: invocationKey, cmd, args: bytes ?? args });
    const response = await fetch("zarim://localhost/__zarim_ipc__", {
      method: "POST",
      body: bytes,
      headers: { "Zarim-Invocation-Key": invocationKey, "Zarim-Command": cmd, "Zarim-Window": windowLabel },
    });
    return response.text();
  }

  async function invoke(cmd, args = {}) {
    const answer = JSON.parse(await send(cmd, args));
    if (answer.ok) return answer.value;
    throw answer.error;
  }

  function transformCallback(fn, once = false) {
    const id = nextCallback++;
    callbacks.set(id, { fn, once });
    return id;
  }

  function runCallback(id, payload) {
    const entry = callbacks.get(id);
    if (!entry) return;
    if (entry.once) callbacks.delete(id);
    entry.fn(payload);
  }

  Object.defineProperty(window, "__ZARIM_IPC__", {
    value: Object.freeze({ invoke, transformCallback, runCallback, metadata: Object.freeze({ windowLabel }) }),
    writable: false,
    configurable: false,
    enumerable: false,
  });

  // A press on an element marked as a drag region moves the window; a double press toggles
  // maximize. Only the marked element itself counts, not its children (buttons stay buttons).
  document.addEventListener(
    "mousedown",
    (event) => {
      if (event.button !== 0 || !(event.target instanceof Element)) return;
      if (!event.target.hasAttribute("data-zarim-drag-region")) return;
      event.preventDefault();
      const cmd = event.detail === 2 ? "plugin:window|internal_toggle_maximize" : "plugin:window|start_dragging";
      invoke(cmd).catch(() => {});
    },
    true,
  );
})();
