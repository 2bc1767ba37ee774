import { formatWholeMoney } from "../../core/money/index.js";
import { useManagementStore, type MoneyTab } from "../../core/stores/index.js";
import { errorText } from "../../core/errorText.js";
import { ErrorState, StateCard } from "../../shell/StateCards.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { KpiCard } from "./KpiCard.js";
import { useFinanceOverview } from "./moneyReads.js";
import { exceptionIssueLabel, exportedNotice, isMoneyEmpty, summaryCards } from "./moneySummary.js";

const EXCEPTIONS_SHOWN = 10;

const EMPTY_TEXT =
  "Two ways in. From the inbox: open a proforma or invoice, send it to Finance, and it arrives with its supplier, amount and due date already filled in. Or add one by hand — for the invoice that came on paper or the deposit agreed on the phone. Zarim never pays anything; it organizes, gets it agreed and produces the file for your bank.";

function EmptyMoney({ onNew }: { onNew: () => void }) {
  const ways = (
    <>
      <button type="button" className="btn btn-primary" onClick={onNew}>
        <Icon name="plus" />
        Add one by hand
      </button>
      <button type="button" className="btn btn-secondary" onClick={() => useManagementStore.getState().setWorkspace("mail")}>
        <Icon name="mail" />
        Open the inbox
      </button>
    </>
  );
  return <StateCard icon="euro" title="No money is being tracked yet" body={EMPTY_TEXT} action={ways} />;
}

/** At a glance: what is owed either way, what waits for a decision, what is ready, what misses a field. */
export function MoneySummary({ onNew }: { onNew: () => void }) {
  const read = useFinanceOverview();
  const finance = read.data;
  if (read.failed) return <ErrorState message={errorText(read.error, "The money figures could not be loaded")} onRetry={read.reload} />;
  if (!finance) return <ViewSkeleton />;
  if (isMoneyEmpty(finance)) return <EmptyMoney onNew={onNew} />;
  const open = (tab: MoneyTab) => void useManagementStore.getState().setMoneyTab(tab);
  return (
    <>
      <div className="kpi-row">
        {summaryCards(finance).map((card) => (
          <KpiCard key={card.label} label={card.label} value={card.value} detail={card.detail} tone={card.tone} onOpen={() => open(card.opens)} />
        ))}
      </div>
      {finance.exceptions.length > 0 && (
        <section className="panel">
          <div className="panel-head">
            <h2>Needs a field filled in</h2>
            <span className="nav-badge">{finance.exceptions.length}</span>
          </div>
          <ul className="panel-list">
            {finance.exceptions.slice(0, EXCEPTIONS_SHOWN).map((exception) => (
              <li key={exception.id}>
                <div className="panel-list-main">
                  <strong title={exception.title} dir="auto">
                    {exception.title}
                  </strong>
                  <span className="muted small">{exception.payee ?? "No payee"}</span>
                  {exception.issues.map((issue) => (
                    <span key={issue} className="chip is-overdue">
                      {exceptionIssueLabel(issue)}
                    </span>
                  ))}
                </div>
                <span className="panel-list-side">{exception.currency ? formatWholeMoney(exception.amountMinor, exception.currency) : "—"}</span>
              </li>
            ))}
          </ul>
        </section>
      )}
      {finance.counts.exported > 0 && <div className="banner banner-info">{exportedNotice(finance.counts.exported)}</div>}
    </>
  );
}
