import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Signature } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { forgetSignatures, sanitizeSignatureHtml } from "../../mail/index.js";
import { activeWorkspaceOf, isOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { ErrorState, SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { SignatureEditor } from "./SignatureEditor.js";
import { newSignatureForm, renderSignature, saveRequest, signatureForm, signatureValues, type Signer } from "./signatureText.js";
import { FailureLine } from "../../shell/FailureLine.js";

interface Frames {
  signatures: Signature[];
  variables: string[];
  personalLine: string;
}

const readFrames = async (api: ApiClient): Promise<Frames> => {
  const [frames, line] = await Promise.all([api.signatures(), api.personalSignatureLine().catch(() => ({ personalLine: null }))]);
  const variables = frames.variables.filter((name): name is string => typeof name === "string");
  return { signatures: frames.signatures, variables, personalLine: line.personalLine ?? "" };
};

function useTitle(membershipId: string | null): string {
  const members = useRead((api) => (membershipId ? api.members() : Promise.resolve([])), [membershipId]);
  return members.data?.find((member) => member.membershipId === membershipId)?.title ?? "";
}

function cardUseText(useFor: string) {
  if (useFor === "both") return "new and replies";
  if (useFor === "new") return "new messages";
  return "replies";
}

/** The company signatures with previews signed as the user; the Owner and administrators also write them. */
export function SignaturesPage() {
  const workspace = useSessionStore(activeWorkspaceOf);
  const displayName = useSessionStore((state) => state.bootstrap?.user.displayName ?? "");
  const mailboxes = useMailStore((state) => state.mailboxes);
  const editor = isOwnerOrAdmin(workspace);
  const frames = useRead(readFrames, []);
  const title = useTitle(workspace?.membershipId ?? null);
  const [form, setForm] = useState(newSignatureForm);
  const write = useWrite();
  const busy = write.running !== null;

  const signer: Signer = {
    displayName,
    title,
    company: workspace?.name ?? "",
    mailboxes,
    personalLine: frames.data?.personalLine ?? "",
  };

  // The list reads itself again once a change has finished; the signatures kept for compose are dropped.
  async function change(run: (api: ApiClient) => Promise<unknown>, after?: () => void) {
    const outcome = await write.run(true, run, { fallback: "That did not work" });
    if (!outcome.done) return;
    forgetSignatures();
    after?.();
  }

  if (frames.failed && !frames.data) return <ErrorState message={errorText(frames.error, "Could not load the signatures")} onRetry={frames.reload} />;
  if (!frames.data) return <SkeletonList rows={3} />;
  const { signatures, variables } = frames.data;

  return (
    <section className="settings-section">
      <FailureLine text={write.error} />
      {signatures.length === 0 ? (
        <p className="muted">No signatures yet.</p>
      ) : (
        <div className="signature-list">
          {signatures.map((signature) => (
            <article key={signature.id} className="signature-card" aria-label={signature.name}>
              <header>
                <strong title={signature.name}>{signature.name}</strong>
                <span className="muted small">
                  {signature.mailboxAddress || "Every mailbox"} · {cardUseText(signature.useFor)}
                  {signature.isDefault ? " · default" : ""}
                </span>
              </header>
              <div
                className="signature-preview"
                dangerouslySetInnerHTML={{
                  __html: sanitizeSignatureHtml(
                    renderSignature(signature.contentHtml, signatureValues(signer, signature.mailboxId, signature.allowPersonalLine)),
                  ),
                }}
              />
              {editor && (
                <div className="set-inline-actions">
                  <button type="button" className="btn-ghost btn-sm" onClick={() => setForm(signatureForm(signature))}>
                    Edit
                  </button>
                  <button
                    type="button"
                    className="btn-ghost btn-sm is-danger"
                    disabled={busy}
                    onClick={() => void change((api) => api.deleteSignature(signature.id), () => form.id === signature.id && setForm(newSignatureForm()))}
                  >
                    Delete
                  </button>
                </div>
              )}
            </article>
          ))}
        </div>
      )}
      {editor && (
        <SignatureEditor
          form={form}
          onChange={setForm}
          variables={variables}
          mailboxes={mailboxes}
          values={signatureValues(signer, form.mailboxId, form.allowPersonalLine)}
          busy={busy}
          onSave={() => void change((api) => api.saveSignature(saveRequest(form)), () => setForm(newSignatureForm()))}
          onNew={() => setForm(newSignatureForm())}
        />
      )}
      {signatures.some((signature) => signature.allowPersonalLine) && (
        <p className="muted small">
          These frames leave room for one line of your own. Yours is in Account → My mailboxes; it is the same line here and
          there, so it is edited in one place.
        </p>
      )}
    </section>
  );
}
