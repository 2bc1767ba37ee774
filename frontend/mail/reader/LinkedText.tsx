import { linkifyText } from "./linkifyText.js";

/** A text with its web and mail addresses as links; clicks are handled by the body around it. */
export function LinkedText({ text }: { text: string }) {
  return linkifyText(text).map((piece, i) =>
    piece.kind === "text" ? (
      piece.text
    ) : (
      <a key={i} href={piece.href} target="_blank" rel="noreferrer noopener">
        {piece.text}
      </a>
    ),
  );
}
