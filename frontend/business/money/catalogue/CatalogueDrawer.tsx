import { inputLimits, SaveCatalogueItemRequest, type CatalogueItemKind } from "../../../core/contract/index.js";
import { AmountInput } from "../../../shell/AmountInput.js";
import { FailureLine } from "../../../shell/FailureLine.js";
import { type Refusal, useRefusalMarks } from "../../../shell/fieldRefusal.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { BusinessDrawer } from "../../frame/BusinessDrawer.js";
import { ChoiceSelect, type Choice } from "../choices.js";
import type { CatalogueForm } from "./catalogueForm.js";

const fields = SaveCatalogueItemRequest.shape;

/** The side drawer of one catalogue item, new or existing. */
export function CatalogueDrawer({ form, refusal, currency, suppliers, saving, onEdit, onSave, onClose }: {
  form: CatalogueForm;
  /** Why the last save did not go through, said in the drawer at the fields it names. */
  refusal: Refusal | null;
  /** The currency the item's price is kept in, the server's. */
  currency: string;
  suppliers: readonly Choice[];
  saving: boolean;
  onEdit: (form: CatalogueForm) => void;
  onSave: () => void;
  onClose: () => void;
}) {
  const title = form.id === null ? "Add item" : "Edit item";
  const { textId, marks } = useRefusalMarks(refusal);
  // Each input carries the name of the request's field it fills, by which a refusal marks it.
  const sent = { name: "name", code: "code", category: "category", unit: "unit", taxPercent: "taxRateBasisPoints" } as const;
  const text = (field: keyof typeof sent) => ({
    ...marks(sent[field]),
    value: form[field],
    onChange: (event: { target: { value: string } }) => onEdit({ ...form, [field]: event.target.value }),
  });
  return (
    <BusinessDrawer label={title} title={title} onClose={onClose}>
      <label className="field">
        <span>Name</span>
        <input autoFocus {...inputLimits(fields.name)} {...text("name")} />
      </label>
      <label className="field">
        <span>Kind</span>
        <select value={form.kind} onChange={(event) => onEdit({ ...form, kind: event.target.value as CatalogueItemKind })}>
          <option value="SERVICE">Service</option>
          <option value="PRODUCT">Product</option>
        </select>
      </label>
      <label className="field">
        <span>Your code</span>
        <input placeholder="Optional, but what an export is keyed on" {...inputLimits(fields.code)} {...text("code")} />
      </label>
      <label className="field">
        <span>Category</span>
        <input {...inputLimits(fields.category)} {...text("category")} />
      </label>
      <label className="field">
        <span>Unit</span>
        <input placeholder="night, seat, hour, each" {...inputLimits(fields.unit)} {...text("unit")} />
      </label>
      <label className="field">
        <span>Price per unit</span>
        <AmountInput label="Price per unit" placeholder="0.00" value={form.price} currency={currency} onValue={(price) => onEdit({ ...form, price })} />
      </label>
      <label className="field">
        <span>VAT %</span>
        <input inputMode="decimal" placeholder="e.g. 21 — flows into quote and order lines" {...text("taxPercent")} />
      </label>
      <label className="field">
        <span>Usual supplier</span>
        <ChoiceSelect value={form.supplierContactId} choices={suppliers} onChoose={(id) => onEdit({ ...form, supplierContactId: id ?? "" })} />
      </label>
      {form.id !== null && (
        <label className="checkbox-row">
          <input type="checkbox" checked={!form.active} onChange={() => onEdit({ ...form, active: !form.active })} />
          <span>Archived — off the pickers, kept on every old line</span>
        </label>
      )}
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="drawer-actions">
        <WriteButton className="btn-primary" busy={saving} disabled={form.name.trim() === ""} onClick={onSave}>
          {form.id === null ? "Add item" : "Save"}
        </WriteButton>
      </div>
    </BusinessDrawer>
  );
}
