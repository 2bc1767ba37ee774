import { useEffect, useState } from "react";
import { apiClient } from "../../../core/api/index.js";
import type { CatalogueItem } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatCurrencyMoney } from "../../../core/money/index.js";
import { SkeletonList, StateCard } from "../../../shell/StateCards.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { readContactChoices, type Choice } from "../choices.js";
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
  const [items, setItems] = useState<CatalogueItem[] | null>(null);
  const [suppliers, setSuppliers] = useState<Choice[]>([]);
  const [form, setForm] = useState<CatalogueForm | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    let live = true;
    apiClient.businessCatalogue().then(
      (answer) => live && setItems(answer.items),
      (failure: unknown) => live && setError(errorText(failure, "Could not load the catalogue")),
    );
    void readContactChoices().then((choices) => live && setSuppliers(choices));
    return () => {
      live = false;
    };
  }, []);

  const save = async () => {
    if (!form || form.name.trim() === "") return;
    setSaving(true);
    setError(null);
    try {
      const answer = await apiClient.saveCatalogueItem(catalogueSaveBody(form));
      setItems(answer.items);
      setForm(null);
    } catch (failure) {
      setError(errorText(failure, "Could not save that"));
    } finally {
      setSaving(false);
    }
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
                <ItemRow key={item.id} item={item} onOpen={() => setForm(catalogueFormOf(item))} />
              ))}
            </tbody>
          </table>
        </div>
      )}
      <button type="button" className="btn btn-secondary" onClick={() => setForm(newCatalogueForm())}>
        <Icon name="plus" />
        Add item
      </button>
      {form && <CatalogueDrawer form={form} suppliers={suppliers} saving={saving} onEdit={setForm} onSave={() => void save()} onClose={() => setForm(null)} />}
    </div>
  );
}
