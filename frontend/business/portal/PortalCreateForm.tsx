import { useId, useState } from "react";
import { checkFields, CreatePortalRequest, inputLimits } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { fieldMarks, refusalOf, type Refusal } from "../../shell/fieldRefusal.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { portalAddress } from "./portalText.js";

/**
 * The portal's name and address word, held to the contract's rule for them. Once the portal
 * exists, the page reads it again and shows the administration.
 */
export function PortalCreateForm() {
  const [name, setName] = useState("Client portal");
  const [slug, setSlug] = useState("");
  const creation = useWrite();
  // Why the portal was not made, by the form's own check or the server, with the fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const textId = useId();
  const ready = name.trim() !== "" && slug.trim().length >= 3;

  const create = async () => {
    const outcome = await creation.run(
      true,
      (api) => {
        const body = { name: name.trim(), slug: slug.trim() };
        checkFields([["Portal name", CreatePortalRequest.shape.name, body.name, "name"], ["Address", CreatePortalRequest.shape.slug, body.slug, "slug"]]);
        return api.createPortal(body);
      },
      { fallback: "Could not create the portal" },
    );
    setRefusal(refusalOf(outcome));
  };

  return (
    <section className="profile-section portal-create">
      <h3>Give your clients their own portal</h3>
      <p className="muted">
        A clean web page where each client follows their work with you, downloads the documents you share and sends you requests — under
        your name and your colors. You decide, object by object, what they can see.
      </p>
      <div className="inline-form-row">
        <input {...fieldMarks(refusal, "name", textId)} aria-label="Portal name" placeholder="Portal name" value={name} {...inputLimits(CreatePortalRequest.shape.name)} onChange={(event) => setName(event.target.value)} />
        <input {...fieldMarks(refusal, "slug", textId)} aria-label="Address" placeholder="Address (e.g. northwind)" value={slug} {...inputLimits(CreatePortalRequest.shape.slug)} onChange={(event) => setSlug(event.target.value)} />
      </div>
      <p className="muted">
        Clients will open it at <code>{portalAddress(slug)}</code>. Your own domain can point there later, under Domains.
      </p>
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="inline-form-actions">
        <WriteButton className="btn btn-primary" busy={creation.running !== null} busyLabel="Creating…" disabled={!ready} onClick={() => void create()}>
          Create portal
        </WriteButton>
      </div>
    </section>
  );
}
