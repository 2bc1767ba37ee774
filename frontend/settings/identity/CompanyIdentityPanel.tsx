import { useRef, useState, type ChangeEvent } from "react";
import { checkFields, inputLimits, RenameWorkspaceRequest } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { activeWorkspaceOf } from "../../shell/activeWorkspace.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { SettingsDetailHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { logoUpload } from "./logoFile.js";
import { FailureLine } from "../../shell/FailureLine.js";

/** The workspace's logo, which everyone in it sees in the app's corner, and its name, which the Owner alone changes. */
export function CompanyIdentityPanel({ onBack }: { onBack: () => void }) {
  const workspace = useSessionStore(activeWorkspaceOf);
  const currentName = workspace?.name ?? "";
  const logo = workspace?.brandLogoUrl ?? null;
  const isOwner = workspace?.role === "OWNER";
  const [name, setName] = useState(currentName);
  const write = useWrite();
  const busy = write.running !== null;
  const picker = useRef<HTMLInputElement>(null);

  // Each change is read back through the session, which carries the workspace's name and logo.
  const refreshed = (change: Promise<unknown>) => change.then(() => useSessionStore.getState().refresh());

  function chooseLogo(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    // Emptied at once, so choosing the same file again uploads it again.
    event.target.value = "";
    if (!file) return;
    void write.run(
      true,
      async (api) => {
        const { contentBase64, mimeType } = await logoUpload(file);
        await refreshed(api.setBrandLogo(contentBase64, mimeType));
      },
      { fallback: "Could not set the logo" },
    );
  }

  // A failed removal reaches the global notices.
  const removeLogo = () => void write.run(true, (api) => refreshed(api.removeBrandLogo()), { notice: true });

  const rename = () =>
    void write.run(
      true,
      (api) => {
        checkFields([["Company name", RenameWorkspaceRequest.shape.name, name.trim()]]);
        return refreshed(api.renameWorkspace(name.trim()));
      },
      { fallback: "Could not rename it" },
    );

  const canSave = isOwner && !busy && name.trim() !== "" && name !== currentName;

  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={onBack}
        parent="Mail & identity"
        title="Company identity"
        sub="The name on the workspace and the mark the app carries."
      />
      <FailureLine text={write.error} />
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
              onChange={chooseLogo}
            />
            <div className="set-inline-actions">
              <WriteButton busy={busy} className="btn-primary" onClick={() => picker.current?.click()}>
                {logo ? "Change logo" : "Add your logo"}
              </WriteButton>
              {logo && (
                <button type="button" className="btn-ghost" disabled={busy} onClick={removeLogo}>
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
              <input value={name} disabled={!isOwner} {...inputLimits(RenameWorkspaceRequest.shape.name)} onChange={(event) => setName(event.target.value)} />
            </label>
            <div className="set-inline-actions">
              <button type="button" className="btn-primary" disabled={!canSave} onClick={rename}>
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
