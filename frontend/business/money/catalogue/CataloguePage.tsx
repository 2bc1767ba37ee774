import { useState } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import { checkFields, FieldCheckError, SaveCatalogueItemRequest, type CatalogueItem } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatCurrencyMoney } from "../../../core/money/index.js";
import { refusalOf, type Refusal } from "../../../shell/fieldRefusal.js";
import { SkeletonList, StateCard } from "../../../shell/StateCards.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { readContactChoices } from "../choices.js";
import { CatalogueDrawer } from "./CatalogueDrawer.js";
import { catalogueFormOf, catalogueSaveBody, newCatalogueForm, type CatalogueForm } from "./catalogueForm.js";

const ABOUT = "What this company sells, with its own codes and prices. A quote line refers to one of these, which is what stops the same service being priced three different ways.";

function ItemRow({ item, onOpen }: { item: CatalogueItem; onOpen: () => void }) {
  return (
    <tr>
      <td>
        <button type="button" className="link-button" onClick={onOpen}>
          {item.name}
        </button>
        {!item.active && <span className="chip"> archived</span>}
      </td>
      <td>{item.code ?? "—"}</td>
      <td>{item.kind === "PRODUCT" ? "Product" : "Service"}</td>
      <td>{item.category ?? "—"}</td>
      <td>{item.unit ?? "—"}</td>
      <td className="col-right">{item.unitPriceMinor === null ? "—" : formatCurrencyMoney(item.unitPriceMinor, item.currency ?? "EUR")}</td>
    </tr>
  );
}

/** What the organisation sells, each item edited in a side drawer. */
export function CataloguePage() {
  const [form, setForm] = useState<CatalogueForm | null>(null);
  // A save changes the catalogue, which is then read again.
  const read = useRead((api) => api.businessCatalogue(), [], { failure: "keep" });
  const suppliers = useRead((api) => readContactChoices(api), [], { failure: { empty: [] } }).data ?? [];
  const write = useWrite();
  // Why the drawer's last save did not land, with the fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const edit = (next: CatalogueForm | null) => {
    setRefusal(null);
    setForm(next);
  };
  const items = read.data?.items ?? null;
  // A refused save is said in the drawer, beside what was typed.
  const error = (form ? null : write.error) ?? (read.failed ? errorText(read.error, "Could not load the catalogue") : null);

  const save = async () => {
    if (!form || form.name.trim() === "") return;
    const typed = catalogueSaveBody(form);
    const fields = SaveCatalogueItemRequest.shape;
    const send = (api: ApiClient) => {
      if (typed.problem !== undefined) throw new FieldCheckError(typed.problem, typed.field);
      const { body } = typed;
      checkFields([
        ["Name", fields.name, body.name, "name"],
        ["Code", fields.code, body.code, "code"],
        ["Category", fields.category, body.category, "category"],
        ["Unit", fields.unit, body.unit, "unit"],
        ["Price per unit", fields.unitPriceMinor, body.unitPriceMinor, "unitPriceMinor"],
        ["VAT %", fields.taxRateBasisPoints, body.taxRateBasisPoints, "taxRateBasisPoints"],
      ]);
      return api.saveCatalogueItem(body);
    };
    const outcome = await write.run(true, send, { fallback: "Could not save that" });
    setRefusal(refusalOf(outcome));
    if (outcome.done) setForm(null);
  };

  const banner = error && <div className="banner banner-warn">{error}</div>;
  if (items === null) return <div className="catalogue">{banner || <SkeletonList rows={5} />}</div>;
  return (
    <div className="catalogue">
      {banner}
      {items.length === 0 ? (
        <StateCard icon="hash" title="Nothing in the catalogue" body={ABOUT} />
      ) : (
        <div className="matrix-scroll">
          <table className="matrix">
            <thead>
              <tr>
                <th>Name</th>
                <th>Code</th>
                <th>Kind</th>
                <th>Category</th>
                <th>Unit</th>
                <th className="col-right">Price</th>
              </tr>
            </thead>
            <tbody>
              {items.map((item) => (
                <ItemRow key={item.id} item={item} onOpen={() => edit(catalogueFormOf(item))} />
              ))}
            </tbody>
          </table>
        </div>
      )}
      <button type="button" className="btn btn-secondary" onClick={() => edit(newCatalogueForm())}>
        <Icon name="plus" />
        Add item
      </button>
      {form && <CatalogueDrawer form={form} refusal={refusal} currency={items.find((item) => item.id === form.id)?.currency ?? "EUR"} suppliers={suppliers} saving={write.running !== null} onEdit={setForm} onSave={() => void save()} onClose={() => edit(null)} />}
    </div>
  );
}
