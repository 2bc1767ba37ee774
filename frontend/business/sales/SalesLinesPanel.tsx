import { useState } from "react";
import type { CatalogueItem, ManagementRecordDetail } from "../../core/contract/index.js";
import { formatMoney, readPrice, toHundredths } from "../../core/money/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { DecimalInput } from "../../shell/DecimalInput.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { bookingFromQuote, emptySalesLine, lineAmount, readSalesLines, receivableOf, salesKindOf, salesTotals, type SalesLine } from "./salesLines.js";

const plainNumber = (value: number) => String(value);
const majorUnits = (minor: number) => (minor / 100).toFixed(2);
const priceMinor = (typed: string) => readPrice(typed).minor;
const priceProblem = (typed: string) => readPrice(typed).problem;
const wholePercent = (basisPoints: number) => (basisPoints / 100).toFixed(0);

/** The line after its description changed: the exact name of a catalogue entry brings its price and rate. */
function withDescription(line: SalesLine, description: string, catalogue: readonly CatalogueItem[]): SalesLine {
  const entry = catalogue.find((item) => item.name === description);
  if (!entry) return { ...line, description };
  return { ...line, description: entry.name, unitMinor: entry.unitPriceMinor ?? line.unitMinor, taxBp: entry.taxRateBasisPoints ?? line.taxBp };
}

function LineRow({ line, currency, catalogue, onChange, onRemove }: { line: SalesLine; currency: string; catalogue: readonly CatalogueItem[]; onChange(line: SalesLine): void; onRemove(): void }) {
  return (
    <tr>
      <td>
        <input aria-label="Description" list="sales-catalogue" value={line.description} onChange={(event) => onChange(withDescription(line, event.target.value, catalogue))} />
      </td>
      <td className="col-amount">
        <DecimalInput label="Qty" disabled={false} value={line.qty} shown={plainNumber} onValue={(qty) => onChange({ ...line, qty })} />
      </td>
      <td className="col-amount">
        <DecimalInput label="Unit" disabled={false} value={line.unitMinor} shown={majorUnits} read={priceMinor} explain={priceProblem} onValue={(unitMinor) => onChange({ ...line, unitMinor })} />
      </td>
      <td className="col-amount">
        <DecimalInput label="Tax %" disabled={false} value={line.taxBp} shown={wholePercent} onValue={(rate) => onChange({ ...line, taxBp: toHundredths(rate) })} />
      </td>
      <td className="col-amount">{formatMoney(lineAmount(line), currency)}</td>
      <td>
        <button type="button" className="icon-button" aria-label="Remove line" onClick={onRemove}>
          <Icon name="x" size={13} />
        </button>
      </td>
    </tr>
  );
}

function PanelBody({ record }: { record: ManagementRecordDetail }) {
  const kind = salesKindOf(record);
  // A failed read offers no suggestions.
  const catalogue = useRead((api) => api.businessCatalogue().then((answer) => answer.items), [], { failure: { empty: [] } }).data ?? [];
  const [lines, setLines] = useState(() => readSalesLines(record.data));
  const [currency, setCurrency] = useState(() => (record.currency ?? "EUR").toUpperCase());
  const [dirty, setDirty] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const write = useWrite<"save" | "convert" | "raise">();
  const busy = write.running !== null;
  const totals = salesTotals(lines);

  const changeLines = (next: SalesLine[]) => {
    setLines(next);
    setDirty(true);
  };
  const save = () =>
    write.run(
      "save",
      (api) => api.managementUpdateRecord(record.id, { data: { lineItems: lines.map((line) => ({ ...line })) }, amountMinor: totals.total || null, currency }),
      { fallback: "The lines were not saved" },
    );
  const convert = async () => {
    const booking = await write.run("convert", (api) => api.managementCreateRecord(bookingFromQuote(record, lines, currency)), { fallback: "The booking was not made" });
    if (booking.done) useManagementStore.getState().openRecord(booking.value.id);
  };
  const raise = async () => {
    setMessage(null);
    const outcome = await write.run("raise", (api) => api.createPayment(receivableOf(record, totals.total, currency)), { fallback: "That could not be raised" });
    if (outcome.done) setMessage("Receivable raised — it is in Finance → To collect.");
  };

  return (
    <section className="panel sales-lines">
      <header className="panel-head">
        <h2>Lines</h2>
        <span className="muted">
          {lines.length === 0
            ? "Nothing priced yet"
            : `${formatMoney(totals.subtotal, currency)} + ${formatMoney(totals.tax, currency)} tax = ${formatMoney(totals.total, currency)}`}
        </span>
      </header>
      {(write.error ?? message) && <div className="banner banner-info">{write.error ?? message}</div>}
      {lines.length > 0 && (
        <table className="data-table sales-lines-table">
          <thead>
            <tr>
              <th>Description</th>
              <th className="col-amount">Qty</th>
              <th className="col-amount">Unit</th>
              <th className="col-amount">Tax %</th>
              <th className="col-amount">Line</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {lines.map((line, index) => (
              <LineRow
                // Lines have no identity of their own; their place is their key.
                key={index}
                line={line}
                currency={currency}
                catalogue={catalogue}
                onChange={(changed) => changeLines(lines.map((other, at) => (at === index ? changed : other)))}
                onRemove={() => changeLines(lines.filter((_, at) => at !== index))}
              />
            ))}
          </tbody>
        </table>
      )}
      <datalist id="sales-catalogue">
        {catalogue.map((item) => (
          <option key={item.id} value={item.name} />
        ))}
      </datalist>
      <div className="chip-row">
        <button type="button" className="chip" onClick={() => changeLines([...lines, emptySalesLine()])}>
          <Icon name="plus" size={12} /> Add a line
        </button>
        <label className="field-inline">
          <span>Currency</span>
          <input
            className="sales-currency"
            aria-label="Currency"
            maxLength={3}
            value={currency}
            onChange={(event) => {
              setCurrency(event.target.value.toUpperCase());
              setDirty(true);
            }}
          />
        </label>
        {dirty && (
          <WriteButton className="btn btn-primary" busy={write.running === "save"} disabled={busy} onClick={() => void save()}>
            Save lines
          </WriteButton>
        )}
      </div>
      {kind !== "contract" && (
        <div className="drawer-actions">
          {kind === "quote" ? (
            <WriteButton className="btn btn-secondary" busy={write.running === "convert"} busyLabel="Converting…" disabled={busy} onClick={() => void convert()}>
              Convert to a booking
            </WriteButton>
          ) : (
            <WriteButton
              className="btn btn-secondary"
              busy={write.running === "raise"}
              busyLabel="Raising…"
              disabled={busy || (totals.total === 0 && !record.amountMinor)}
              onClick={() => void raise()}
            >
              Raise the receivable
            </WriteButton>
          )}
        </div>
      )}
    </section>
  );
}

/** The priced lines of a quote, booking, proforma or contract, with the steps each kind takes next. */
export function SalesLinesPanel({ record }: { record: ManagementRecordDetail }) {
  if (!salesKindOf(record)) return null;
  // A record shown anew starts from its own lines.
  return <PanelBody key={record.id} record={record} />;
}
