import { useId, useState } from "react";
import { CreatePaymentRequest, inputLimits, type Payment, type PaymentDirection, type PaymentKind } from "../../core/contract/index.js";
import { readAmount } from "../../core/money/index.js";
import { AmountInput } from "../../shell/AmountInput.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { checkedRefusal, type Refusal, refusalOf, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { buildCreatePaymentRequest, emptyPaymentRow, type PaymentDraftRow, type PaymentDraftShared } from "./newPaymentRequest.js";

export interface NewPaymentProps {
  onClose(): void;
  /**
   * Called after a save, also when every row of several was refused, for figures a store holds;
   * what is read through the operations reads itself again.
   */
  onCreated?(): void;
  /** A payment whose details the form starts from. */
  repeat?: Payment;
  defaultCurrency?: string;
  defaultKind?: PaymentKind;
}

const MAX_REFERENCES = 200;
const FOOTNOTE = "Zarim records what is owed and follows it. It never moves money.";
const emptyRows = () => [emptyPaymentRow(), emptyPaymentRow(), emptyPaymentRow()];
const labelled = (code: string | null | undefined, name: string) => (code ? `${code} · ${name}` : name);
const fields = CreatePaymentRequest.shape;

/** Records by hand what the organisation owes or is owed: one payment, or several rows saved in turn. */
export function NewPaymentDialog({ onClose, onCreated, repeat, defaultCurrency = "EUR", defaultKind }: NewPaymentProps) {
  const [mode, setMode] = useState<"one" | "many">("one");
  const [direction, setDirection] = useState<PaymentDirection>(repeat?.direction ?? "OUT");
  const [currency, setCurrency] = useState(repeat?.currency ?? defaultCurrency);
  const [payee, setPayee] = useState(repeat?.counterpartyName ?? "");
  const [title, setTitle] = useState(repeat?.title ?? "");
  const [amount, setAmount] = useState(repeat ? (repeat.amountMinor / 100).toFixed(2) : "");
  const [documentNumber, setDocumentNumber] = useState("");
  const [dueDate, setDueDate] = useState("");
  const [tax, setTax] = useState("");
  const [note, setNote] = useState("");
  const [legalEntityId, setLegalEntityId] = useState<string | null>(null);
  const [costCentreId, setCostCentreId] = useState<string | null>(null);
  const [referenceId, setReferenceId] = useState<string | null>(repeat?.referenceId ?? null);
  const [rows, setRows] = useState<PaymentDraftRow[]>(emptyRows);
  // What stopped the save: the form's own check or the server's refusal, with the fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const setError = (text: string | null, field?: string) => setRefusal(text === null ? null : { text, fields: field === undefined ? [] : [field] });
  const { textId: refusalId, marks } = useRefusalMarks(refusal);
  const [progress, setProgress] = useState<string | null>(null);
  const write = useWrite();
  const saving = write.running !== null;
  const suggestions = useId();

  // The choices offered are optional: a list that cannot be read offers nothing.
  const companies = useRead((api) => api.managementRecords({ object: "company", limit: 200 }), [], { failure: { empty: [] } }).data ?? [];
  const jobs = (useRead((api) => api.references(), [], { failure: { empty: [] } }).data ?? []).slice(0, MAX_REFERENCES);
  const registers = useRead((api) => api.businessRegisters(), [], { failure: { empty: null } }).data;
  const entities = registers?.entities ?? [];
  const costCentres = registers?.costCentres ?? [];

  const shared: PaymentDraftShared = { direction, defaultKind, currency, referenceId, legalEntityId, costCentreId, note };
  const out = direction === "OUT";
  const linked = companies.some((c) => c.title === payee);

  const saveOne = async () => {
    const reading = readAmount(amount);
    if (reading.minor === null) return setError(`Amount: ${reading.problem}`, "amountMinor");
    const taxReading = readAmount(tax);
    if (tax.trim() && taxReading.minor === null) return setError(`Of which tax: ${taxReading.problem}`, "taxMinor");
    if (!payee.trim() && !title.trim()) return setError(out ? "Who is being paid?" : "Who owes this?", "counterpartyName");
    setError(null);
    const request = buildCreatePaymentRequest(shared, { payee, title, documentNumber, dueDate }, reading.minor, taxReading.minor);
    const problem = checkedRefusal([
      [out ? "Who is being paid" : "Who owes this", fields.counterpartyName, request.counterpartyName, "counterpartyName"],
      ["What it is for", fields.title, request.title, "title"],
      ["Currency", fields.currency, request.currency, "currency"],
      ["Document number", fields.documentNumber, request.documentNumber, "documentNumber"],
      ["Note", fields.note, request.note, "note"],
    ]);
    if (problem) return setRefusal(problem);
    const outcome = await write.run(true, (api) => api.createPayment(request), { fallback: "That could not be saved" });
    if (!outcome.done) return setRefusal(refusalOf(outcome));
    onCreated?.();
    onClose();
  };

  const saveAll = async () => {
    // A row without an amount is passed over; an amount typed that reads as none stops the save.
    const read = rows.map((row) => ({ row, reading: readAmount(row.amount) }));
    const unread = read.findIndex(({ row, reading }) => row.amount.trim() !== "" && reading.problem !== null);
    if (unread >= 0) return setError(`Row ${unread + 1}, Amount: ${read[unread]?.reading.problem}`);
    const kept = read.flatMap(({ row, reading }) => (reading.minor !== null && (row.payee.trim() || row.title.trim()) ? [{ row, amountMinor: reading.minor }] : []));
    if (kept.length === 0) return setError("Fill in at least one row: who, and how much.");
    setError(null);
    const saved = await write.run(true, async (api) => {
      const failed: PaymentDraftRow[] = [];
      for (const [index, { row, amountMinor }] of kept.entries()) {
        setProgress(`Saving ${index + 1} of ${kept.length}…`);
        await api.createPayment(buildCreatePaymentRequest(shared, row, amountMinor)).catch(() => failed.push(row));
      }
      return failed;
    });
    setProgress(null);
    if (!saved.done) return setRefusal(refusalOf(saved));
    onCreated?.();
    const failed = saved.value;
    if (failed.length === 0) return onClose();
    setRows(failed);
    setError(`${kept.length - failed.length} saved. ${failed.length} could not be — they are still here.`);
  };

  const changeRow = (key: number, change: Partial<PaymentDraftRow>) => setRows((all) => all.map((r) => (r.key === key ? { ...r, ...change } : r)));

  return (
    <Dialog className="modal modal-wide" label="New payable or receivable" onBackdrop={onClose}>
      <DialogHead title={repeat ? "Repeat this payable" : "New payable or receivable"} onClose={onClose} />
      <div className="modal-body">
        <FailureLine text={refusal?.text ?? null} id={refusalId} />
        <div className="pay-modes">
          <div className="segmented">
            <button type="button" className={out ? "is-active" : ""} aria-pressed={out} onClick={() => setDirection("OUT")}>
              We pay
            </button>
            <button type="button" className={out ? "" : "is-active"} aria-pressed={!out} onClick={() => setDirection("IN")}>
              We are paid
            </button>
          </div>
          <div className="segmented">
            <button type="button" className={mode === "one" ? "is-active" : ""} aria-pressed={mode === "one"} onClick={() => setMode("one")}>
              One
            </button>
            <button type="button" className={mode === "many" ? "is-active" : ""} aria-pressed={mode === "many"} onClick={() => setMode("many")}>
              Several
            </button>
          </div>
          <label>
            Currency
            <input className="currency-input" {...marks("currency")} value={currency} {...inputLimits(fields.currency)} onChange={(event) => setCurrency(event.target.value.toUpperCase())} />
          </label>
        </div>
        <datalist id={suggestions}>
          {companies.map((c) => (
            <option key={c.id} value={c.title} />
          ))}
        </datalist>
        {mode === "one" ? (
          <div className="pay-form">
            <label>
              {out ? "Who is being paid" : "Who owes this"}
              <input
                {...marks("counterpartyName")}
                autoFocus
                list={suggestions}
                value={payee}
                placeholder="Type a name, or pick one you already have"
                {...inputLimits(fields.counterpartyName)}
                onChange={(event) => setPayee(event.target.value)}
              />
            </label>
            {linked && <p className="muted small">Linked to your directory</p>}
            <label>
              What it is for
              <input {...marks("title")} value={title} placeholder="Hotel deposit, coach hire, September commission…" {...inputLimits(fields.title)} onChange={(event) => setTitle(event.target.value)} />
            </label>
            <div className="pay-row">
              <label>
                Amount
                <AmountInput {...marks("amountMinor")} label="Amount" value={amount} currency={currency} placeholder="0.00" onValue={setAmount} />
              </label>
              <label>
                Due
                <input {...marks("dueDate")} type="date" value={dueDate} onChange={(event) => setDueDate(event.target.value)} />
              </label>
              <label>
                Document number
                <input {...marks("documentNumber")} value={documentNumber} placeholder="Their invoice number" {...inputLimits(fields.documentNumber)} onChange={(event) => setDocumentNumber(event.target.value)} />
              </label>
              <label>
                Of which tax
                <AmountInput {...marks("taxMinor")} label="Of which tax" value={tax} currency={currency} placeholder="Optional" onValue={setTax} />
              </label>
            </div>
            {jobs.length > 0 && (
              <label>
                Part of a job
                <select value={referenceId ?? ""} onChange={(event) => setReferenceId(event.target.value || null)}>
                  <option value="">Not linked to a job</option>
                  {jobs.map((j) => (
                    <option key={j.id} value={j.id}>
                      {labelled(j.code, j.title)}
                    </option>
                  ))}
                </select>
              </label>
            )}
            {(entities.length > 0 || costCentres.length > 0) && (
              <div className="pay-row">
                {entities.length > 0 && (
                  <label>
                    Legal entity
                    <select value={legalEntityId ?? ""} onChange={(event) => setLegalEntityId(event.target.value || null)}>
                      <option value="">—</option>
                      {entities.map((e) => (
                        <option key={e.id} value={e.id}>
                          {e.name}
                        </option>
                      ))}
                    </select>
                  </label>
                )}
                {costCentres.length > 0 && (
                  <label>
                    Cost centre
                    <select value={costCentreId ?? ""} onChange={(event) => setCostCentreId(event.target.value || null)}>
                      <option value="">—</option>
                      {costCentres.map((c) => (
                        <option key={c.id} value={c.id}>
                          {labelled(c.code, c.name)}
                        </option>
                      ))}
                    </select>
                  </label>
                )}
              </div>
            )}
            <label>
              Note
              <input {...marks("note")} value={note} placeholder="Anything the person paying it needs to know" {...inputLimits(fields.note)} onChange={(event) => setNote(event.target.value)} />
            </label>
          </div>
        ) : (
          <>
            <table className="data-table pay-grid">
              <thead>
                <tr>
                  <th>{out ? "Payee" : "Customer"}</th>
                  <th>What it is for</th>
                  <th className="col-right">Amount</th>
                  <th>Document</th>
                  <th>Due</th>
                  <th />
                </tr>
              </thead>
              <tbody>
                {rows.map((row) => (
                  <tr key={row.key}>
                    <td>
                      <input aria-label={out ? "Payee" : "Customer"} list={suggestions} value={row.payee} {...inputLimits(fields.counterpartyName)} onChange={(event) => changeRow(row.key, { payee: event.target.value })} />
                    </td>
                    <td>
                      <input aria-label="What it is for" value={row.title} {...inputLimits(fields.title)} onChange={(event) => changeRow(row.key, { title: event.target.value })} />
                    </td>
                    <td className="align-right">
                      <AmountInput label="Amount" value={row.amount} currency={currency} onValue={(typed) => changeRow(row.key, { amount: typed })} />
                    </td>
                    <td>
                      <input aria-label="Document" value={row.documentNumber} {...inputLimits(fields.documentNumber)} onChange={(event) => changeRow(row.key, { documentNumber: event.target.value })} />
                    </td>
                    <td>
                      <input aria-label="Due" type="date" value={row.dueDate} onChange={(event) => changeRow(row.key, { dueDate: event.target.value })} />
                    </td>
                    <td>
                      <button type="button" className="icon-button" aria-label="Remove row" onClick={() => setRows((all) => all.filter((r) => r.key !== row.key))}>
                        <Icon name="x" size={13} />
                      </button>
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
            <button type="button" className="link-button" onClick={() => setRows((all) => [...all, emptyPaymentRow()])}>
              <Icon name="plus" size={13} /> Another row
            </button>
          </>
        )}
      </div>
      <div className="modal-foot">
        <span className="muted small">{progress ?? FOOTNOTE}</span>
        <div className="modal-foot-actions">
          <button type="button" className="btn-ghost" disabled={saving} onClick={onClose}>
            Cancel
          </button>
          <WriteButton className="btn-primary" busy={saving} busyLabel="Saving…" onClick={() => void (mode === "one" ? saveOne() : saveAll())}>
            {mode === "one" ? "Save" : "Save all"}
          </WriteButton>
        </div>
      </div>
    </Dialog>
  );
}
