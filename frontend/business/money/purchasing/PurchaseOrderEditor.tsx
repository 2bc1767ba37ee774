import { useEffect, useState } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import type { PurchaseOrderDetail, PurchaseOrderLine } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatMoney, readPrice } from "../../../core/money/index.js";
import { useNoticeStore } from "../../../core/notices/noticeStore.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { ChoiceSelect, readContactChoices, readReferenceChoices } from "../choices.js";
import { DecimalInput } from "../../../shell/DecimalInput.js";
import {
  createdOrder,
  emptyLine,
  forwardSteps,
  isClosed,
  isEditable,
  lineAmount,
  linesTotal,
  orderBody,
  payableGaps,
  payableOf,
  type OrderFields,
} from "./purchaseOrders.js";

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
const priceMinor = (typed: string) => readPrice(typed).minor;
const priceProblem = (typed: string) => readPrice(typed).problem;

type EditorWrite = "raise" | "save" | "step" | "payable" | "cancel";

/** One purchase order, new or existing: its supplier, job and lines, and the step it takes next. */
export function PurchaseOrderEditor({ orderId, onBack }: { orderId?: string; onBack: () => void }) {
  // The order read from the server: the one opened, or a raised draft once it must be read back.
  const [readId, setReadId] = useState<string | null>(orderId ?? null);
  // A raised draft as its create answered it, until it is read.
  const [raised, setRaised] = useState<PurchaseOrderDetail | null>(null);
  const [fields, setFields] = useState<OrderFields>(blankFields);
  const [lines, setLines] = useState<PurchaseOrderLine[]>(() => [emptyLine()]);
  const [message, setMessage] = useState<string | null>(null);
  const write = useWrite<EditorWrite>();
  const read = useRead((api) => (readId ? api.purchaseOrder(readId) : Promise.resolve(null)), [readId], { failure: "keep" });
  const contacts = useRead((api) => readContactChoices(api), [], { failure: { empty: [] } }).data ?? [];
  const references = useRead((api) => readReferenceChoices(api), [], { failure: { empty: [] } }).data ?? [];
  const order = read.data ?? raised;

  // The form takes the order as it opens and as read after each of the editor's own writes; an
  // answer read again for another reason leaves what is typed alone.
  const [taken, setTaken] = useState<PurchaseOrderDetail | null>(null);
  const [takeNext, setTakeNext] = useState(true);
  if (order && takeNext && order !== taken) {
    setTaken(order);
    setTakeNext(false);
    setFields(fieldsOf(order));
    setLines(linesOf(order));
  }

  const openFailed = read.failed && !order;
  useEffect(() => {
    if (openFailed) useNoticeStore.getState().push(errorText(read.error, "That purchase order could not be opened"), "warn");
  }, [openFailed, read.error]);

  const editable = isEditable(order?.state ?? null);
  const step = order ? forwardSteps[order.state] : undefined;
  const busy = write.running !== null;

  /** Runs an action on the shown order; the order is read again once it has succeeded. */
  async function act(mark: EditorWrite, work: (api: ApiClient, shown: PurchaseOrderDetail) => Promise<unknown>, success: string | null) {
    if (!order) return;
    setMessage(null);
    const outcome = await write.run(mark, (api) => work(api, order), { fallback: "That did not work" });
    if (!outcome.done) return;
    setTaken(order);
    setTakeNext(true);
    // A draft shown as its create answered it is read from now on.
    setReadId(order.id);
    if (success) setMessage(success);
  }

  async function raiseDraft() {
    setMessage(null);
    const outcome = await write.run("raise", (api) => api.createPurchaseOrder(orderBody(fields, lines)), { fallback: "That could not be raised" });
    if (!outcome.done) return;
    // The order exists now: an answer that carries only its id is read back, never raised again.
    const answered = createdOrder(outcome.value);
    if (answered) setRaised(answered);
    else setReadId(outcome.value.id);
    setMessage("Draft raised.");
  }

  function raisePayable() {
    if (!order) return;
    const payable = payableOf(order, contacts);
    const missing = payableGaps(payable);
    if (missing) {
      setMessage(missing);
      return;
    }
    void act("payable", (api) => api.createPayment(payable), "Payable raised — it is in Finance → To pay.");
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
      {(write.error ?? message) && <div className="banner banner-info">{write.error ?? message}</div>}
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
                <DecimalInput label="Unit price" disabled={!editable} value={line.unitPriceMinor} shown={majorUnits} read={priceMinor} explain={priceProblem} onValue={(unitPriceMinor) => setLine(index, { unitPriceMinor })} />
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
          <WriteButton className="btn-primary" busy={write.running === "raise"} busyLabel="Raising…" disabled={busy} onClick={() => void raiseDraft()}>
            Raise the draft
          </WriteButton>
        )}
        {editable && order !== null && (
          <WriteButton
            className="btn-primary"
            busy={write.running === "save"}
            disabled={busy}
            onClick={() => void act("save", (api, shown) => api.updatePurchaseOrder(shown.id, orderBody(fields, lines)), "Saved.")}
          >
            Save
          </WriteButton>
        )}
        {order && step && (
          <WriteButton
            className="btn btn-secondary"
            busy={write.running === "step"}
            busyLabel="Working…"
            disabled={busy}
            onClick={() => void act("step", (api, shown) => api.setPurchaseOrderState(shown.id, step.next), null)}
          >
            {step.label}
          </WriteButton>
        )}
        {order?.state === "RECEIVED" && (
          <WriteButton className="btn btn-secondary" busy={write.running === "payable"} busyLabel="Raising…" disabled={busy} onClick={raisePayable}>
            <Icon name="receipt" />
            Raise the payable
          </WriteButton>
        )}
        {order && !isClosed(order.state) && (
          <WriteButton
            className="link-button danger"
            busy={write.running === "cancel"}
            busyLabel="Cancelling…"
            disabled={busy}
            onClick={() => void act("cancel", (api, shown) => api.setPurchaseOrderState(shown.id, "CANCELLED"), null)}
          >
            Cancel the order
          </WriteButton>
        )}
      </div>
    </div>
  );
}
