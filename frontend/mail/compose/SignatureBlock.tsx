import type { MouseEvent } from "react";
import { Icon } from "../../styles/icons/Icon.js";
import { sanitizeSignatureHtml } from "./signature.js";

interface SignatureBlockProps {
  html: string;
  signing: boolean;
  onToggle(): void;
}

// A link in the preview must not take the window away from the message being written.
const keepLinks = (event: MouseEvent) => {
  if (event.target instanceof Element && event.target.closest("a")) event.preventDefault();
};

export function SignatureBlock({ html, signing, onToggle }: SignatureBlockProps) {
  return (
    <div className={`compose-signature${signing ? "" : " is-off"}`}>
      <div className="compose-signature-head">
        <Icon name="pen" size={12} />
        <span>Signature</span>
        <button type="button" className="link-button" onClick={onToggle}>
          {signing ? "Do not sign this one" : "Sign this one"}
        </button>
      </div>
      {signing && (
        <div
          className="compose-signature-preview"
          onClick={keepLinks}
          dangerouslySetInnerHTML={{ __html: sanitizeSignatureHtml(html) }}
        />
      )}
    </div>
  );
}
