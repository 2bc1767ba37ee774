// Start-up script of every window's top frame: the page's one door to the host.
// The host replaces the two placeholders with JSON texts before injecting it.
(() => {
  "use strict";
  const invocationKey = __ZARIM_INVOCATION_KEY__;
  const windowLabel = __ZARIM_WINDOW_LABEL__;
  const handler = window.webkit.messageHandlers.zarim;
  const callbacks = new Map();
  let nextCallback = 1;

  function asBytes(args) {
    if (args instanceof ArrayBuffer) return new Uint8Array(args);
    if (ArrayBuffer.isView(args)) return new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
    return null;
  }

  // Bytes travel as the body of a POST on the application's own origin; everything else as a
  // message.
  async function send(cmd, args) {
    const bytes = asBytes(args);
    if (!bytes) return handler.postMessage({ key: invocationKey, cmd, args });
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
