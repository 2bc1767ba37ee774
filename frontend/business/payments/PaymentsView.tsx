import { useEffect, useState } from "react";
import type { Payment, PaymentDirection, PaymentFilter, PaymentKind, PaymentSummary } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatMoney, paymentDirectionLabel } from "../../core/money/index.js";
import { useNavigationStore } from "../../core/stores/index.js";
import { saveBytes } from "../../core/desktop/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { WindowedRows } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { PaymentDetailPane } from "./PaymentDetailPane.js";
import { PaymentRow } from "./PaymentRow.js";
import { SendToDepartmentDialog } from "./SendToDepartmentDialog.js";

export interface PaymentsViewProps {
  fixedDirection?: PaymentDirection;
  fixedKind?: PaymentKind;
  initialFilter?: PaymentFilter;
}

export const paymentFilters: [PaymentFilter, string][] = [
  ["all", "All"],
  ["pending", "Pending"],
  ["due_soon", "Due soon"],
  ["processing", "Processing"],
  ["needs_information", "Needs information"],
  ["awaiting_approval", "Waiting for approval"],
  ["paid", "Paid"],
];

/** Height of a payment's row, taken until it is drawn. */
const PAYMENT_ROW = 52;
const paymentKey = (payment: Payment) => payment.id;

const directions: [PaymentDirection | null, string][] = [
  [null, "Both"],
  ["OUT", "Money out"],
  ["IN", "Money in"],
];

type Tile = { label: string; count: number; tone: string; filter: PaymentFilter };

function tilesOf(summary: PaymentSummary): Tile[] {
  return [
    { label: "Pending", count: summary.pending, tone: "", filter: "pending" },
    { label: "Due soon", count: summary.dueSoon, tone: "", filter: "due_soon" },
    { label: "Overdue", count: summary.overdue, tone: summary.overdue > 0 ? " is-bad" : "", filter: "due_soon" },
    { label: "Need information", count: summary.needsInformation, tone: summary.needsInformation > 0 ? " is-warn" : "", filter: "needs_information" },
  ];
}

const isSelectable = (payment: Payment) => payment.actions.includes("send");

/** The organisation's payments in both directions, with the one open beside the list. */
export function PaymentsView({ fixedDirection, fixedKind, initialFilter }: PaymentsViewProps) {
  const [scope, setScope] = useState<string | null>(null);
  const [filter, setFilter] = useState<PaymentFilter>(initialFilter ?? "all");
  const [direction, setDirection] = useState<PaymentDirection | null>(fixedDirection ?? null);
  const [search, setSearch] = useState("");
  const [openId, setOpenId] = useState<string | null>(null);
  const [selection, setSelection] = useState<ReadonlySet<string>>(new Set());
  const [sending, setSending] = useState(false);
  const exporting = useWrite();
  const focusPaymentId = useNavigationStore((s) => s.focusPaymentId);
  const [takenFocus, setTakenFocus] = useState<string | null>(null);
  const [hostDirection, setHostDirection] = useState(fixedDirection);

  // The host's direction wins each time it changes; in between the chips decide.
  if (fixedDirection !== hostDirection) {
    setHostDirection(fixedDirection);
    setDirection(fixedDirection ?? null);
  }

  // A payment asked for elsewhere opens here, listed or not.
  if (focusPaymentId !== takenFocus) {
    setTakenFocus(focusPaymentId);
    if (focusPaymentId) setOpenId(focusPaymentId);
  }
  useEffect(() => {
    if (focusPaymentId) useNavigationStore.getState().clearPaymentFocus();
  }, [focusPaymentId]);

  const departmentsRead = useRead((api) => api.departments(), []);
  const departments = departmentsRead.data ?? [];

  const trimmed = search.trim();
  // The list and the summary are asked together and shown together; only the newest answer shows.
  const read = useRead(
    (api) =>
      Promise.all([
        api.payments({ box: "all", filter, direction, kind: fixedKind, departmentId: scope, search: trimmed || undefined }),
        api.paymentSummary(scope),
      ]),
    [filter, direction, fixedKind, scope, search],
  );
  const [payments, summary] = read.data ?? [[], null];
  const banner = read.failed ? errorText(read.error, "Payments could not be loaded") : exporting.error;

  const toSend = payments.filter((p) => isSelectable(p) && selection.has(p.id));

  const toggle = (id: string) =>
    setSelection((before) => {
      const after = new Set(before);
      if (!after.delete(id)) after.add(id);
      return after;
    });

  const exportCsv = () =>
    exporting.run(
      true,
      async (api) => {
        const text = await api.exportPayments(direction ? { direction } : {});
        await saveBytes(new TextEncoder().encode(text), "payments.csv");
      },
      { fallback: "That export failed" },
    );

  return (
    <div className="work-view payments-view">
      <header className="work-head">
        <div>
          <h1>Money</h1>
          <p className="muted">What this workspace owes and is owed. Zarim prepares and checks them; people decide.</p>
        </div>
        <div className="payments-head-tools">
          {departments.length > 1 && (
            <label className="payments-scope">
              Department
              <select value={scope ?? ""} onChange={(event) => setScope(event.target.value || null)}>
                <option value="">Everywhere</option>
                {departments.map((d) => (
                  <option key={d.id} value={d.id}>
                    {d.name}
                  </option>
                ))}
              </select>
            </label>
          )}
          <WriteButton className="btn-ghost" busy={exporting.running !== null} busyLabel="Exporting…" onClick={() => void exportCsv()}>
            <Icon name="download" size={14} /> Export
          </WriteButton>
        </div>
      </header>
      {summary && (
        <div className="payments-tiles">
          {tilesOf(summary).map((tile) => (
            <button key={tile.label} type="button" className={`payments-tile${tile.tone}`} onClick={() => setFilter(tile.filter)}>
              <strong>{tile.count}</strong>
              <span>{tile.label}</span>
            </button>
          ))}
          <div className="payments-outstanding">
            {summary.outstanding.length === 0
              ? "Nothing outstanding"
              : summary.outstanding.map((entry) => (
                  <div key={`${entry.direction}:${entry.currency}`} className="payments-outstanding-row">
                    <span>{paymentDirectionLabel(entry.direction)}</span> <strong>{formatMoney(entry.totalMinor, entry.currency)}</strong>{" "}
                    <span className="muted">{entry.count}</span>
                  </div>
                ))}
          </div>
        </div>
      )}
      <div className="payments-toolbar">
        <div className="chip-tabs" role="tablist" aria-label="Payment filters">
          {paymentFilters.map(([key, label]) => (
            <button
              key={key}
              type="button"
              role="tab"
              aria-selected={key === filter}
              className={key === filter ? "chip-tab is-active" : "chip-tab"}
              onClick={() => setFilter(key)}
            >
              {label}
            </button>
          ))}
        </div>
        <div className="payments-toolbar-right">
          {directions.map(([value, label]) => (
            <button
              key={label}
              type="button"
              aria-pressed={value === direction}
              className={value === direction ? "chip-tab is-active" : "chip-tab"}
              onClick={() => setDirection(value)}
            >
              {label}
            </button>
          ))}
          <input
            className="input-search"
            type="search"
            aria-label="Search payments"
            placeholder="Supplier, client or title"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
        </div>
      </div>
      {toSend.length > 0 && (
        <div className="payments-bulk">
          <strong>{`${toSend.length} selected`}</strong>
          <span className="muted">Each one keeps its own status, request and trail.</span>
          <button type="button" className="btn-primary btn-small" onClick={() => setSending(true)}>
            Send to a department
          </button>
          <button type="button" className="btn-ghost btn-small" onClick={() => setSelection(new Set())}>
            Clear
          </button>
        </div>
      )}
      {banner && <div className="banner banner-warn">{banner}</div>}
      <div className="payments-body">
        <div className="payments-list">
          {payments.length === 0 ? (
            // A list that could not be read is not an empty one: the banner above says why.
            read.failed ? null : read.loading ? (
              <p className="muted">Loading…</p>
            ) : (
              <div className="empty-state">
                <Icon name="receipt" size={22} />
                <p>
                  {filter === "all"
                    ? "No payments yet. They appear here when someone raises one on a reference, or sends one to your department."
                    : "Nothing in this view."}
                </p>
              </div>
            )
          ) : (
            <WindowedRows rows={payments} keyOf={paymentKey} estimate={PAYMENT_ROW} selected={payments.findIndex((payment) => payment.id === openId)}>
              {(payment, _index, place) => (
                <PaymentRow
                  key={payment.id}
                  payment={payment}
                  active={payment.id === openId}
                  selectable={isSelectable(payment)}
                  selected={selection.has(payment.id)}
                  onToggle={() => toggle(payment.id)}
                  onOpen={() => setOpenId(payment.id)}
                  place={place}
                />
              )}
            </WindowedRows>
          )}
        </div>
        {openId && <PaymentDetailPane paymentId={openId} onClose={() => setOpenId(null)} />}
      </div>
      {sending && (
        <SendToDepartmentDialog
          payments={toSend}
          onClose={() => setSending(false)}
          onSent={() => {
            setSending(false);
            setSelection(new Set());
          }}
        />
      )}
    </div>
  );
}
