import { useLayoutEffect, useMemo, useRef } from "react";

/** A right-click in the body, in the page's coordinates, and the text selected there. */
export type BodyMenuHandler = (event: MouseEvent, selection: string) => void;

// The frame is a document of its own: the page's style sheet does not reach it, so it gets the
// reader's body rules here and the theme's colours copied onto its root.
const FRAME_STYLE = `
html { font-family: inherit; }
body { margin: 0; font-size: 13.5px; line-height: 1.6; color: var(--text-1); overflow-wrap: anywhere; overflow-x: auto; }
img { max-width: 100%; height: auto; }
table { max-width: 100%; }
a { color: var(--accent); cursor: pointer; }
img[data-pelu-blocked] { display: inline-block; min-width: 40px; min-height: 18px; border: 1px dashed var(--border-strong); border-radius: 4px; background: var(--bg-raised); }
blockquote.pelu-quote { margin: 10px 0; padding-left: 12px; border-left: 2px solid var(--border-strong); color: var(--text-2); }
hr.pelu-sep { margin: 16px 0; border: 0; border-top: 1px solid var(--border); }
`;
const TOKENS = ["--text-1", "--text-2", "--accent", "--border", "--border-strong", "--bg-raised"];

// The frame's own content policy, first in its document: nothing of the mail reaches the network
// but, once the user lets them, its images.
const BLOCKED_POLICY = "default-src 'none'; img-src data: cid:; style-src 'unsafe-inline'; font-src data:";
const IMAGES_POLICY = "default-src 'none'; img-src data: cid: http: https:; style-src 'unsafe-inline'; font-src data:";

/** The frame's document around a prepared body; remote images load only when `remoteImages`. */
export function frameDocument(body: string, remoteImages: boolean): string {
  const policy = remoteImages ? IMAGES_POLICY : BLOCKED_POLICY;
  return `<!doctype html><html><head><meta http-equiv="Content-Security-Policy" content="${policy}"><meta charset="utf-8"><style>${FRAME_STYLE}</style></head><body>${body}</body></html>`;
}

function copyTheme(frameDocument: Document): void {
  const page = getComputedStyle(document.documentElement);
  const root = frameDocument.documentElement.style;
  for (const token of TOKENS) root.setProperty(token, page.getPropertyValue(token));
  root.fontFamily = getComputedStyle(document.body).fontFamily;
  root.colorScheme = document.documentElement.getAttribute("data-theme") === "dark" ? "dark" : "light";
}

interface MailHtmlFrameProps {
  /** The prepared body (see `prepareMailHtml`). */
  html: string;
  remoteImages: boolean;
  onClick: (event: MouseEvent) => void;
  onMenu: BodyMenuHandler;
}

/**
 * Prepared mail HTML in a sandboxed frame: no script of the mail runs, nothing loads from the
 * network unless its images are let through, and the mail's own styles stay inside it. The
 * page handles the frame's clicks and right-clicks.
 */
export function MailHtmlFrame({ html, remoteImages, onClick, onMenu }: MailHtmlFrameProps) {
  const frame = useRef<HTMLIFrameElement>(null);
  const handlers = useRef({ onClick, onMenu });
  useLayoutEffect(() => {
    handlers.current = { onClick, onMenu };
  });
  const srcDoc = useMemo(() => frameDocument(html, remoteImages), [html, remoteImages]);

  // Wired before the browser can load the frame, so that its first load is not missed.
  useLayoutEffect(() => {
    const element = frame.current;
    if (!element) return;
    let unwire = () => {};
    const wire = () => {
      unwire();
      const inner = element.contentDocument;
      if (!inner) return;
      copyTheme(inner);
      const click = (event: MouseEvent) => handlers.current.onClick(event);
      const menu = (event: MouseEvent) => {
        event.preventDefault();
        const box = element.getBoundingClientRect();
        const selection = inner.getSelection()?.toString() ?? "";
        const clientX = box.left + event.clientX;
        const clientY = box.top + event.clientY;
        handlers.current.onMenu(new MouseEvent("contextmenu", { clientX, clientY }), selection);
      };
      const fit = () => {
        element.style.height = `${inner.documentElement.offsetHeight}px`;
      };
      inner.addEventListener("click", click);
      inner.addEventListener("contextmenu", menu);
      const sizes = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(fit);
      sizes?.observe(inner.documentElement);
      fit();
      unwire = () => {
        inner.removeEventListener("click", click);
        inner.removeEventListener("contextmenu", menu);
        sizes?.disconnect();
      };
    };
    const theme = new MutationObserver(() => {
      if (element.contentDocument) copyTheme(element.contentDocument);
    });
    theme.observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme"] });
    element.addEventListener("load", wire);
    return () => {
      element.removeEventListener("load", wire);
      theme.disconnect();
      unwire();
    };
  }, []);

  return (
    <iframe
      ref={frame}
      className="read-html"
      title="Message body"
      sandbox="allow-same-origin"
      referrerPolicy="no-referrer"
      srcDoc={srcDoc}
    />
  );
}
