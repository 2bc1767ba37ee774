import { useState } from "react";
import type { DocumentPreset, TemplateField } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { PresetSetForm } from "./PresetSetForm.js";

export interface PresetSetsDialogProps {
  group: string;
  templateId: string;
  /** The group's boxes in their order, logo boxes too. */
  boxes: readonly TemplateField[];
  /** The host's sets, which it reads again after each stored change. */
  presets: readonly DocumentPreset[];
  onClose: () => void;
}

/** The list line of a set: its first two values, and whether it has a logo. */
function setSummary(preset: DocumentPreset): string {
  const shown = Object.values(preset.valuesJson ?? {})
    .filter((value) => value !== "")
    .slice(0, 2);
  const values = shown.length > 0 ? shown.join(" · ") : "No values yet";
  return preset.imageFileId ? `${values} · has a logo` : values;
}

/** The saved sets of one group of a template: the list, and the form of the one open. */
export function PresetSetsDialog({ group, templateId, boxes, presets, onClose }: PresetSetsDialogProps) {
  // undefined: the list; null: a new set; else the set being changed.
  const [open, setOpen] = useState<DocumentPreset | null | undefined>(undefined);
  const removal = useWrite<string>();

  // A set that could not be removed stays in the list as it is read again.
  const remove = async (preset: DocumentPreset) => {
    if (!window.confirm(`Remove "${preset.name}" from this list?\n\nDocuments already made from it are not affected.`)) return;
    await removal.run(preset.id, (api) => api.archiveDocumentPreset(preset.id).catch(() => undefined));
  };

  return (
    <Dialog className="modal provider-sets" label={`Saved ${group.toLowerCase()} sets`} onEscape={onClose} onBackdrop={onClose}>
      <DialogHead title={group} onClose={onClose} />
      {open === undefined ? (
        <>
          <p className="muted">Each one fills {counted(boxes.length, "box", "boxes")} on this template at once.</p>
          {presets.length === 0 ? (
            <p className="muted">Nothing saved yet.</p>
          ) : (
            <ul className="provider-list">
              {presets.map((preset) => (
                <li key={preset.id}>
                  <div className="provider-main">
                    <strong>{preset.name}</strong>
                    <span className="muted">{setSummary(preset)}</span>
                  </div>
                  <button type="button" className="icon-button" aria-label={`Edit ${preset.name}`} onClick={() => setOpen(preset)}>
                    <Icon name="pen" size={14} />
                  </button>
                  <button
                    type="button"
                    className="icon-button"
                    aria-label={`Remove ${preset.name}`}
                    disabled={removal.running === preset.id}
                    onClick={() => void remove(preset)}
                  >
                    <Icon name="trash" size={14} />
                  </button>
                </li>
              ))}
            </ul>
          )}
          <div className="modal-actions">
            <button type="button" className="btn-primary" onClick={() => setOpen(null)}>
              <Icon name="plus" size={14} /> Add a {group.toLowerCase()}
            </button>
          </div>
        </>
      ) : (
        <PresetSetForm
          key={open?.id ?? "new"}
          group={group}
          templateId={templateId}
          boxes={boxes}
          preset={open}
          onCancel={() => setOpen(undefined)}
          onSaved={() => setOpen(undefined)}
        />
      )}
    </Dialog>
  );
}
