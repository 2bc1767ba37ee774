import { useEffect, useState } from "react";
import { apiClient } from "../../../core/api/index.js";
import type { PurchaseOrderDetail, PurchaseOrderLine } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatMoney, toHundredths } from "../../../core/money/index.js";
import { useNoticeStore } from "../../../core/notices/noticeStore.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { ChoiceSelect, readContactChoices, type Choice } from "../choices.js";
import { DecimalInput } from "../../../shell/DecimalInput.js";
import { emptyLine, forwardSteps, isClosed, isEditable, lineAmount, linesTotal, orderBody, payableGaps, payableOf, type OrderFields } from "./purchaseOrders.js";

const readReferences = () =>
  apiClient
    .references()
    .then((references) => references.map((reference): Choice => ({ id: reference.id, name: reference.code ? `${reference.code} · ${reference.title}` : reference.title })))
    .catch((): Choice[] => []);

const blankFields: OrderFields = { supplierContactId: null, referenceId: null, currency: "EUR", expectedAt: "", notes: "" };

const fieldsOf = (order: PurchaseOrderDetail): OrderFields => ({
  supplierContactId: order.supplierContactId,
  referenceId: order.referenceId,
  currency: order.currency ?? "EUR",
  expectedAt: order.expectedAt ?? "",
  notes: order.notes ?? "",
});

const linesOf = (order: PurchaseOrderDetail): PurchaseOrderLine[] =>
  order.lines.length > 0 ? order.lines.map((line) => ({ description: line.description, quantity: line.quantity, unitPriceMinor: line.unitPriceMinor })) : [emptyLine()];

const majorUnits = (minor: number) => (minor / 100).toFixed(2);

/** One purchase order, new or existing: its supplier, job and lines, and the step it takes next. */
export function PurchaseOrderEditor({ orderId, onBack }: { orderId?: string; onBack: () => void }) {
  const [order, setOrder] = useState<PurchaseOrderDetail | null>(null);
  const [fields, setFields] = useState<OrderFields>(blankFields);
  const [lines, setLines] = useState<PurchaseOrderLine[]>(() => [emptyLine()]);
  const [contacts, setContacts] = useState<Choice[]>([]);
  const [references, setReferences] = useState<Choice[]>([]);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<string | null>(null);

  const show = (shown: PurchaseOrderDetail) => {
    setOrder(shown);
    setFields(fieldsOf(shown));
    setLines(linesOf(shown));
  };

  useEffect(() => {
    let live = true;
    if (orderId)
      apiClient.purchaseOrder(orderId).then(
        (read) => live && show(read),
        (failure: unknown) => live && useNoticeStore.getState().push(errorText(failure, "That purchase order could not be opened"), "warn"),
      );
    void readContactChoices().then((choices) => live && setContacts(choices));
    void readReferences().then((choices) => live && setReferences(choices));
    return () => {
      live = false;
    };
  }, [orderId]);

  const editable = isEditable(order?.state ?? null);
  const step = order ? forwardSteps[order.state] : undefined;

  /** Runs an action on the shown order, then reads the order again. */
  async function act(work: (shown: PurchaseOrderDetail) => Promise<unknown>, success: string | null) {
    if (!order) return;
    setBusy(true);
    setMessage(null);
    try {
      await work(order);
      show(await apiClient.purchaseOrder(order.id));
      if (success) setMessage(success);
    } catch (failure) {
      setMessage(errorText(failure, "That did not work"));
    } finally {
      setBusy(false);
    }
  }

  async function raiseDraft() {
    setBusy(true);
    setMessage(null);
    try {
      show(await apiClient.createPurchaseOrder(orderBody(fields, lines)));
      setMessage("Draft raised.");
    } catch (failure) {
      setMessage(errorText(failure, "That could not be raised"));
    } finally {
      setBusy(false);
    }
  }

  function raisePayable() {
    if (!order) return;
    const payable = payableOf(order, contacts);
    const missing = payableGaps(payable);
    if (missing) {
      setMessage(missing);
      return;
    }
    void act(() => apiClient.createPayment(payable), "Payable raised — it is in Finance → To pay.");
  }

  const setLine = (index: number, change: Partial<PurchaseOrderLine>) => setLines(lines.map((line, i) => (i === index ? { ...line, ...change } : line)));
  const title = order === null ? "New purchase order" : (order.number ?? "Draft order");

  return (
    <div className="purchasing">
      <button type="button" className="link-button" onClick={onBack}>
        <Icon name="chevronLeft" />
        Purchase orders
      </button>
      <div className="view-head">
        <h1>{title}</h1>
        {order && <span className={`status-chip status-${order.state.toLowerCase()}`}>{order.state.toLowerCase()}</span>}
      </div>
      {message && <div className="banner banner-info">{message}</div>}
      <div className="field-row">
        <label className="field">
          <span>Supplier</span>
          <ChoiceSelect disabled={!editable} value={fields.supplierContactId} choices={contacts} onChoose={(id) => setFields({ ...fields, supplierContactId: id })} />
        </label>
        <label className="field">
          <span>For the job</span>
          <ChoiceSelect disabled={!editable} value={fields.referenceId} choices={references} onChoose={(id) => setFields({ ...fields, referenceId: id })} />
        </label>
        <label className="field">
          <span>Currency</span>
          <input disabled={!editable} maxLength={3} value={fields.currency} onChange={(event) => setFields({ ...fields, currency: event.target.value.toUpperCase() })} />
        </label>
        <label className="field">
          <span>Expected</span>
          <input type="date" disabled={!editable} value={fields.expectedAt} onChange={(event) => setFields({ ...fields, expectedAt: event.target.value })} />
        </label>
      </div>
      <table className="record-table sales-lines-table">
        <thead>
          <tr>
            <th>Description</th>
            <th>Qty</th>
            <th>Unit</th>
            <th className="col-right">Line</th>
            {editable && <th aria-label="Remove" />}
          </tr>
        </thead>
        <tbody>
          {lines.map((line, index) => (
            <tr key={index}>
              <td>
                <input aria-label="Description" disabled={!editable} value={line.description} onChange={(event) => setLine(index, { description: event.target.value })} />
              </td>
              <td>
                <DecimalInput label="Quantity" disabled={!editable} value={line.quantity} shown={String} onValue={(quantity) => setLine(index, { quantity })} />
              </td>
              <td className="col-amount">
                <DecimalInput label="Unit price" disabled={!editable} value={line.unitPriceMinor} shown={majorUnits} onValue={(unit) => setLine(index, { unitPriceMinor: toHundredths(unit) })} />
              </td>
              <td className="col-right">{formatMoney(lineAmount(line), fields.currency)}</td>
              {editable && (
                <td>
                  <button type="button" className="icon-button" aria-label="Remove line" onClick={() => setLines(lines.filter((_, i) => i !== index))}>
                    <Icon name="x" />
                  </button>
                </td>
              )}
            </tr>
          ))}
        </tbody>
      </table>
      {editable && (
        <button type="button" className="chip" onClick={() => setLines([...lines, emptyLine()])}>
          <Icon name="plus" />
          Add a line
        </button>
      )}
      <label className="field">
        <span>Notes</span>
        <textarea rows={2} disabled={!editable} value={fields.notes} onChange={(event) => setFields({ ...fields, notes: event.target.value })} />
      </label>
      <div className="drawer-actions">
        <strong>Total {formatMoney(linesTotal(lines), fields.currency)}</strong>
        {editable && order === null && (
          <button type="button" className="btn-primary" disabled={busy} onClick={() => void raiseDraft()}>
            Raise the draft
          </button>
        )}
        {editable && order !== null && (
          <button type="button" className="btn-primary" disabled={busy} onClick={() => void act((shown) => apiClient.updatePurchaseOrder(shown.id, orderBody(fields, lines)), "Saved.")}>
            Save
          </button>
        )}
        {order && step && (
          <button type="button" className="btn btn-secondary" disabled={busy} onClick={() => void act((shown) => apiClient.setPurchaseOrderState(shown.id, step.next), null)}>
            {step.label}
          </button>
        )}
        {order?.state === "RECEIVED" && (
          <button type="button" className="btn btn-secondary" disabled={busy} onClick={raisePayable}>
            <Icon name="receipt" />
            Raise the payable
          </button>
        )}
        {order && !isClosed(order.state) && (
          <button type="button" className="link-button danger" disabled={busy} onClick={() => void act((shown) => apiClient.setPurchaseOrderState(shown.id, "CANCELLED"), null)}>
            Cancel the order
          </button>
        )}
      </div>
    </div>
  );
}
