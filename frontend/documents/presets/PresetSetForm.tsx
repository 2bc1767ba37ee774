import { useRef, useState, type ChangeEvent } from "react";
import type { DocumentPreset, TemplateField } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface PresetSetFormProps {
  group: string;
  templateId: string;
  boxes: readonly TemplateField[];
  /** The set to change; null for a new one. */
  preset: DocumentPreset | null;
  onCancel: () => void;
  onSaved: () => void;
}

/** One saved set of a group: its name, a value per text box and the logo. */
export function PresetSetForm({ group, templateId, boxes, preset, onCancel, onSaved }: PresetSetFormProps) {
  const [name, setName] = useState(preset?.name ?? "");
  // Values for keys that are no longer boxes of the group go back unchanged.
  const [values, setValues] = useState<Record<string, string>>(() => ({ ...(preset?.valuesJson ?? {}) }));
  const [logoId, setLogoId] = useState<string | null>(preset?.imageFileId ?? null);
  const [logoNote, setLogoNote] = useState<string | null>(preset?.imageFileId ? "Current logo" : null);
  const [refusal, setRefusal] = useState<string | null>(null);
  const write = useWrite<"logo" | "save">();
  const busy = write.running !== null;
  const error = refusal ?? write.error;
  const picker = useRef<HTMLInputElement>(null);
  const textBoxes = boxes.filter((box) => box.kind === "TEXT");
  const logoBox = boxes.find((box) => box.kind === "IMAGE");

  const pickLogo = async (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Emptied at once, so that the same file can be picked again.
    event.target.value = "";
    if (!file) return;
    setRefusal(null);
    const outcome = await write.run(
      "logo",
      (api) => api.uploadFile({ name: file.name, type: file.type, size: file.size, bytes: () => file.arrayBuffer() }, null, "ASSET"),
      { fallback: "Could not add that image" },
    );
    if (!outcome.done) return;
    setLogoId(outcome.value.fileId);
    setLogoNote(file.name);
  };

  const save = async () => {
    if (name.trim() === "") {
      setRefusal("Give it a name — it is what shows in the dropdown");
      return;
    }
    setRefusal(null);
    const body = { id: preset?.id ?? null, templateId, groupName: group, name: name.trim(), values, imageFileId: logoId };
    const outcome = await write.run("save", (api) => api.saveDocumentPreset(body), { fallback: "Could not save that" });
    if (outcome.done) onSaved();
  };

  return (
    <div className="provider-form">
      <FailureLine text={error} />
      <label className="field">
        <span>Name</span>
        <input autoFocus data-autofocus value={name} placeholder="Harbour office" onChange={(e) => setName(e.target.value)} />
      </label>
      {textBoxes.map((box) => (
        <label className="field" key={box.key}>
          <span>{box.label}</span>
          <input
            value={Object.hasOwn(values, box.key) ? values[box.key] : ""}
            onChange={(e) => setValues((before) => ({ ...before, [box.key]: e.target.value }))}
          />
        </label>
      ))}
      {logoBox && (
        <div className="field provider-logo">
          <span>{logoBox.label}</span>
          <div className="provider-logo-row">
            <button type="button" className="btn-secondary btn-small" disabled={busy} onClick={() => picker.current?.click()}>
              <Icon name="plus" size={14} /> {logoId ? "Change" : "Add a PNG or JPEG"}
            </button>
            {logoNote && <span className="muted">{logoNote}</span>}
            {logoId && (
              <button
                type="button"
                className="link-button danger"
                onClick={() => {
                  setLogoId(null);
                  setLogoNote(null);
                }}
              >
                Remove
              </button>
            )}
          </div>
          <input ref={picker} type="file" accept="image/png,image/jpeg" hidden data-testid="logo-picker" onChange={(e) => void pickLogo(e)} />
        </div>
      )}
      <div className="modal-actions">
        <button type="button" className="btn-secondary" onClick={onCancel}>
          Cancel
        </button>
        <WriteButton className="btn-primary" busy={write.running === "save"} disabled={busy} onClick={() => void save()}>
          {preset ? "Save changes" : "Add it"}
        </WriteButton>
      </div>
    </div>
  );
}
