import { useRef, useState, type ChangeEvent } from "react";
import { apiClient } from "../../core/api/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { SettingsDetailHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { logoUpload } from "./logoFile.js";

/** The workspace's logo, which everyone in it sees in the app's corner, and its name, which the Owner alone changes. */
export function CompanyIdentityPanel({ onBack }: { onBack: () => void }) {
  const workspace = useSessionStore(activeWorkspaceOf);
  const currentName = workspace?.name ?? "";
  const logo = workspace?.brandLogoUrl ?? null;
  const isOwner = workspace?.role === "OWNER";
  const [name, setName] = useState(currentName);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const picker = useRef<HTMLInputElement>(null);

  async function chooseLogo(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    // Emptied at once, so choosing the same file again uploads it again.
    event.target.value = "";
    if (!file) return;
    setMessage(null);
    setBusy(true);
    try {
      const { contentBase64, mimeType } = await logoUpload(file);
      await apiClient.setBrandLogo(contentBase64, mimeType);
      await useSessionStore.getState().refresh();
    } catch (failure) {
      setMessage(errorText(failure, "Could not set the logo"));
    } finally {
      setBusy(false);
    }
  }

  async function removeLogo() {
    setBusy(true);
    try {
      await apiClient.removeBrandLogo();
      await useSessionStore.getState().refresh();
    } finally {
      setBusy(false);
    }
  }

  async function rename() {
    setBusy(true);
    setMessage(null);
    try {
      await apiClient.renameWorkspace(name.trim());
      await useSessionStore.getState().refresh();
    } catch (failure) {
      setMessage(errorText(failure, "Could not rename it"));
    } finally {
      setBusy(false);
    }
  }

  const canSave = isOwner && !busy && name.trim() !== "" && name !== currentName;

  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={onBack}
        parent="Mail & identity"
        title="Company identity"
        sub="The name on the workspace and the mark the app carries."
      />
      {message && (
        <p className="auth-error" role="alert">
          {message}
        </p>
      )}
      <div className="set-two-up">
        <SettingsPanel title="Logo" icon="building" blurb="Shown in the corner of the app for everyone here.">
          <div className="set-form">
            <div className="set-logo-preview">
              {logo ? (
                <img src={logo} alt="Workspace logo" />
              ) : (
                <p className="muted small">No logo yet. Until there is one, the app shows the Zarim mark and name in its corner.</p>
              )}
            </div>
            <input
              ref={picker}
              type="file"
              accept="image/png,image/jpeg"
              hidden
              aria-label="Logo file"
              onChange={(event) => void chooseLogo(event)}
            />
            <div className="set-inline-actions">
              <button type="button" className="btn-primary" disabled={busy} onClick={() => picker.current?.click()}>
                {busy ? "Saving…" : logo ? "Change logo" : "Add your logo"}
              </button>
              {logo && (
                <button type="button" className="btn-ghost" disabled={busy} onClick={() => void removeLogo()}>
                  Remove
                </button>
              )}
            </div>
            <p className="muted small">PNG or JPEG, up to 1 MB. A wide logo on a transparent background sits best.</p>
          </div>
        </SettingsPanel>
        <SettingsPanel title="Name" icon="pen" blurb="What this workspace is called, everywhere it appears.">
          <div className="set-form">
            <label className="field">
              <span>Company name</span>
              <input value={name} disabled={!isOwner} onChange={(event) => setName(event.target.value)} />
            </label>
            <div className="set-inline-actions">
              <button type="button" className="btn-primary" disabled={!canSave} onClick={() => void rename()}>
                Save
              </button>
            </div>
            <p className="muted small">
              The username prefix does not change with the name — people keep signing in as{" "}
              <strong>{workspace?.usernamePrefix}-name</strong>.
            </p>
            {!isOwner && <p className="muted small">Only the Owner renames the workspace.</p>}
          </div>
        </SettingsPanel>
      </div>
    </div>
  );
}
