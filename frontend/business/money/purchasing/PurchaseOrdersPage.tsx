import { useState } from "react";
import type { PurchaseOrderState } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatMoney } from "../../../core/money/index.js";
import { formatDateTime } from "../../../shell/dates.js";
import { SkeletonList, StateCard } from "../../../shell/StateCards.js";
import { useRead } from "../../../shell/useRead.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { PurchaseOrderEditor } from "./PurchaseOrderEditor.js";
import { stateFilters } from "./purchaseOrders.js";

const ABOUT =
  "A purchase order records what this company agreed to buy, from which supplier, for which piece of work. Raise the first one — it walks through request, approval and receipt, and a received order raises its payable in one click.";

/** The organisation's purchase orders by state, and the editor of one. */
export function PurchaseOrdersPage() {
  const [filter, setFilter] = useState<PurchaseOrderState | null>(null);
  // The order open in the editor: its id, "new" for one being raised, or none for the list.
  const [open, setOpen] = useState<string | null>(null);
  const read = useRead((api) => api.purchaseOrders(filter ?? undefined), [filter, open]);

  if (open !== null) return <PurchaseOrderEditor {...(open === "new" ? {} : { orderId: open })} onBack={() => setOpen(null)} />;

  const orders = read.data?.orders;
  const newButton = (label: string) => (
    <button type="button" className="btn btn-primary" onClick={() => setOpen("new")}>
      <Icon name="plus" />
      {label}
    </button>
  );
  return (
    <div className="purchasing">
      <div className="audit-filters">
        {stateFilters.map(([state, label]) => (
          <button key={label} type="button" className={`chip${state === filter ? " is-on" : ""}`} onClick={() => setFilter(state)}>
            {label}
          </button>
        ))}
        {newButton("New purchase order")}
      </div>
      {read.failed && <div className="banner banner-warn">{errorText(read.error, "Could not load purchase orders")}</div>}
      {orders === undefined ? (
        !read.failed && <SkeletonList rows={5} />
      ) : orders.length === 0 ? (
        <StateCard icon="receipt" title="No purchase orders" body={ABOUT} action={newButton("Raise one")} />
      ) : (
        <div className="matrix-scroll">
          <table className="matrix">
            <thead>
              <tr>
                <th>Number</th>
                <th>Supplier</th>
                <th>For</th>
                <th>Department</th>
                <th>State</th>
                <th className="col-right">Total</th>
                <th>Raised</th>
              </tr>
            </thead>
            <tbody>
              {orders.map((order) => (
                <tr key={order.id} className="is-clickable" onClick={() => setOpen(order.id)}>
                  <td>{order.number ?? "draft"}</td>
                  <td>{order.supplier ?? "—"}</td>
                  <td>{order.reference ?? "—"}</td>
                  <td>{order.department ?? "—"}</td>
                  <td>
                    <span className={`status-chip status-${order.state.toLowerCase()}`}>{order.state.toLowerCase()}</span>
                  </td>
                  <td className="col-right">{formatMoney(order.totalMinor, order.currency ?? "EUR")}</td>
                  <td>{formatDateTime(order.createdAt)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}
