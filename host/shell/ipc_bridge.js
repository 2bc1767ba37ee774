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

  // The arguments' byte values (an ArrayBuffer or a view of one) by name, at the top level.
  function byteArguments(args) {
    if (!args || typeof args !== "object" || Array.isArray(args)) return [];
    return Object.entries(args).flatMap(([name, value]) => {
      const bytes = asBytes(value);
      return bytes ? [[name, bytes]] : [];
    });
  }

  // The Windows web view's channel carries plain JSON and no replies: a call goes with a number,
  // and its answer comes back as a message with the same number.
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
    return (cmd, args) => {
      const id = nextCall++;
      return new Promise((settle) => {
        pending.set(id, settle);
        webview.postMessage({ id, key: invocationKey, cmd, args });
      });
    };
  }

  // WebKit's handler takes the call as one text, which the host reads once: the key, the command
  // and the arguments' JSON text, a line each.
  const post = window.webkit
    ? (cmd, args, json) => window.webkit.messageHandlers.zarim.postMessage(`${invocationKey}\n${cmd}\n${json}`)
    : numberedChannel(window.chrome.webview);

  // From this length on, the arguments' JSON text goes as a body: the host takes it as bytes,
  // without converting a string of the page's on its user-interface thread. The text itself is
  // the body, which the web view encodes as UTF-8 in a fraction of what a TextEncoder here costs.
  const LARGE_TEXT = 64 * 1024;

  function joined(pieces) {
    const out = new Uint8Array(pieces.reduce((total, piece) => total + piece.byteLength, 0));
    let at = 0;
    for (const piece of pieces) {
      out.set(piece, at);
      at += piece.byteLength;
    }
    return out;
  }

  // A call that carries bytes is the body of a POST on the application's own origin. The body
  // announces its size, so that the host can read it at once: in bytes, or for a JSON text its
  // length, which is its size in UTF-8 when it is ASCII and a lower bound otherwise.
  async function postBody(cmd, body, headers) {
    const size = typeof body === "string" ? body.length : body.byteLength;
    const response = await fetch("zarim://localhost/__zarim_ipc__", {
      method: "POST",
      body,
      headers: {
        "Zarim-Invocation-Key": invocationKey,
        "Zarim-Command": cmd,
        "Zarim-Window": windowLabel,
        "Zarim-Body-Size": String(size),
        ...headers,
      },
    });
    if (!response.ok) throw new TypeError("the call was refused");
    return response.text();
  }

  // Bytes go as the body: the bytes themselves, or each byte argument's bytes followed by the
  // JSON text of the other arguments. So does a large JSON text; everything else goes as a message.
  function send(cmd, args) {
    const bytes = asBytes(args);
    if (bytes) return postBody(cmd, bytes, {});
    const parts = byteArguments(args);
    if (!parts.length) {
      const json = JSON.stringify(args);
      if (json.length < LARGE_TEXT) return post(cmd, args, json);
      return postBody(cmd, json, { "Zarim-Body": "json" });
    }
    const others = Object.fromEntries(Object.entries(args).filter(([, value]) => !asBytes(value)));
    const text = new TextEncoder().encode(JSON.stringify(others));
    return postBody(cmd, joined([...parts.map(([, part]) => part), text]), {
      "Zarim-Byte-Arguments": parts.map(([name, part]) => `${encodeURIComponent(name)}=${part.byteLength}`).join(","),
    });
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

  // What stays itself inside a drag region: controls, fields, links, and the menus and pop-overs
  // a region holds, with everything inside them.
  const notDragging =
    "button, input, select, textarea, a[href], label, summary, [contenteditable], [tabindex], " +
    "[role=button], [role=menuitem], [role=option], [role=tab], [role=search], [role=menu], " +
    "[role=listbox], [role=dialog], [role=tooltip]";

  // A press anywhere in an element marked as a drag region, but on what stays itself, moves the
  // window; a double press toggles maximize.
  document.addEventListener(
    "mousedown",
    (event) => {
      if (event.button !== 0 || !(event.target instanceof Element)) return;
      const region = event.target.closest("[data-zarim-drag-region]");
      if (!region) return;
      const control = event.target.closest(notDragging);
      if (control && region.contains(control)) return;
      event.preventDefault();
      const cmd = event.detail === 2 ? "plugin:window|internal_toggle_maximize" : "plugin:window|start_dragging";
      invoke(cmd).catch(() => {});
    },
    true,
  );
})();
