import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { errorText } from "../../core/errorText.js";
import { useWriteMark } from "../../shell/useWriteMark.js";
import { portalAddress } from "./portalText.js";

/** The portal's name and address word; which words the service accepts is its own rule. */
export function PortalCreateForm({ onCreated }: { onCreated(): void }) {
  const [name, setName] = useState("Client portal");
  const [slug, setSlug] = useState("");
  const [error, setError] = useState<string | null>(null);
  const creation = useWriteMark();
  const ready = name.trim() !== "" && slug.trim().length >= 3 && !creation.running;

  const create = () =>
    creation.run(true, async () => {
      setError(null);
      try {
        await apiClient.createPortal({ name: name.trim(), slug: slug.trim() });
      } catch (failure) {
        setError(errorText(failure, "Could not create the portal"));
        return;
      }
      onCreated();
    });

  return (
    <section className="profile-section portal-create">
      <h3>Give your clients their own portal</h3>
      <p className="muted">
        A clean web page where each client follows their work with you, downloads the documents you share and sends you requests — under
        your name and your colors. You decide, object by object, what they can see.
      </p>
      <div className="inline-form-row">
        <input aria-label="Portal name" placeholder="Portal name" value={name} onChange={(event) => setName(event.target.value)} />
        <input aria-label="Address" placeholder="Address (e.g. northwind)" value={slug} onChange={(event) => setSlug(event.target.value)} />
      </div>
      <p className="muted">
        Clients will open it at <code>{portalAddress(slug)}</code>. Your own domain can point there later, under Domains.
      </p>
      {error && <p className="form-error">{error}</p>}
      <div className="inline-form-actions">
        <button type="button" className="btn btn-primary" disabled={!ready} onClick={() => void create()}>
          Create portal
        </button>
      </div>
    </section>
  );
}
