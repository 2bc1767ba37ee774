/** A refusal shown inside a screen; nothing without one. */
export function ErrorLine({ text }: { text: string | null }) {
  if (!text) return null;
  return (
    <div className="auth-error" role="alert">
      {text}
    </div>
  );
}
