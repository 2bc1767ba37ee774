/** What failed, said where it happened and announced at once; `id` lets the input it concerns name it. */
export function FailureLine({ text, id }: { text: string | null; id?: string }) {
  if (!text) return null;
  return (
    <p className="auth-error" role="alert" id={id}>
      {text}
    </p>
  );
}
