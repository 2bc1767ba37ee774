import { readIsoDate } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatMoney, todayIsoDate } from "../../../core/money/index.js";
import { dateFormatter } from "../../../shell/dates.js";
import { ErrorState, StateCard } from "../../../shell/StateCards.js";
import { ViewSkeleton } from "../../../shell/ViewSkeleton.js";
import { useFinanceOverview } from "../moneyReads.js";
import { barPercent, cashFlowGroups, cashFlowScale, netSign, type CashFlowGroup } from "./cashFlowDays.js";

const dayLabel = (day: string) => {
  const date = readIsoDate(day);
  return date ? dateFormatter({ weekday: "short", day: "numeric", month: "short" }).format(date) : day;
};

function Bar({ side, amount, scale, currency }: { side: "in" | "out"; amount: number; scale: number; currency: string }) {
  return (
    <span
      className={`cashflow-bar cashflow-bar-${side}`}
      style={{ width: `${barPercent(amount, scale)}%` }}
      title={`${formatMoney(amount, currency)} ${side}`}
    />
  );
}

function CurrencyPanel({ group, titled, today }: { group: CashFlowGroup; titled: boolean; today: string }) {
  const { currency, days } = group;
  const scale = cashFlowScale(days);
  const total = (pick: (day: (typeof days)[number]) => number) => formatMoney(days.reduce((sum, day) => sum + pick(day), 0), currency);
  return (
    <section className="panel">
      <div className="panel-head">
        <h2>{titled ? `Cash flow (${currency})` : "Cash flow"}</h2>
        <span className="muted small">
          {total((day) => day.inMinor)} expected in · {total((day) => day.outMinor)} due out
        </span>
      </div>
      <ul className="panel-list">
        {days.map((day) => {
          const net = day.inMinor - day.outMinor;
          return (
            <li key={day.day}>
              <span className="panel-list-main">
                <span>{dayLabel(day.day)}</span>
                {day.day < today && <span className="chip is-overdue"> overdue</span>}
              </span>
              <span className="cashflow-bars">
                {day.inMinor > 0 && <Bar side="in" amount={day.inMinor} scale={scale} currency={currency} />}
                {day.outMinor > 0 && <Bar side="out" amount={day.outMinor} scale={scale} currency={currency} />}
              </span>
              <span className="panel-list-side">
                {day.inMinor > 0 && <span className="cashflow-in">+{formatMoney(day.inMinor, currency)}</span>}
                {day.outMinor > 0 && <span className="cashflow-out">{"\u2212"}{formatMoney(day.outMinor, currency)}</span>}
                <small className={`muted${net < 0 ? " cashflow-negative" : ""}`}>
                  net {netSign(net)}
                  {formatMoney(Math.abs(net), currency)}
                </small>
              </span>
            </li>
          );
        })}
      </ul>
    </section>
  );
}

/** Money due in and out, day by day, one panel per currency. */
export function CashFlowPanel() {
  const read = useFinanceOverview();
  const finance = read.data;
  if (read.failed) return <ErrorState message={errorText(read.error, "The cash flow could not be loaded")} onRetry={read.reload} />;
  if (!finance) return <ViewSkeleton />;
  const groups = cashFlowGroups(finance.upcoming);
  if (groups.length === 0)
    return (
      <StateCard
        icon="summarize"
        title="Nothing due in the next sixty days"
        body="This timeline fills in from due dates: every open payable and receivable with a date lands on its day, money out against money in. Add due dates to what you are owed and what you owe, and the shape of the next two months appears here."
      />
    );
  const today = todayIsoDate();
  return (
    <>
      {groups.map((group) => (
        <CurrencyPanel key={group.currency} group={group} titled={groups.length > 1} today={today} />
      ))}
    </>
  );
}
