import { useState } from "react";
import { useManagementStore, type MoneyTab } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SideScroll } from "../lists/SideScroll.js";
import { ApprovalsQueue } from "./approvals/ApprovalsQueue.js";
import { AgingStrip } from "./cashflow/AgingStrip.js";
import { CashFlowPanel } from "./cashflow/CashFlowPanel.js";
import { FinanceDocumentsList } from "./documents/FinanceDocumentsList.js";
import { useManagementOverview } from "../records/recordReads.js";
import { useApprovalCounts, useFinanceOverview, usePaymentBatches } from "./moneyReads.js";
import { moneyTabs, shownMoneyTab } from "./moneyTabs.js";
import { MoneySummary } from "./MoneySummary.js";
import { NewPaymentDialog, PaymentsView } from "../payments/index.js";
import { PaymentRunsPage } from "./runs/PaymentRunsPage.js";

function MoneyBody({ tab, onNew }: { tab: MoneyTab; onNew: () => void }) {
  switch (tab) {
    case "summary":
      return <MoneySummary onNew={onNew} />;
    case "approvals":
      return <ApprovalsQueue />;
    case "runs":
      return <PaymentRunsPage />;
    case "documents":
      return <FinanceDocumentsList />;
    case "cashflow":
      return <CashFlowPanel />;
    case "expenses":
      return <PaymentsView fixedDirection="OUT" fixedKind="EXPENSE" />;
    case "settled":
      return <PaymentsView initialFilter="paid" />;
    case "payables":
      return (
        <>
          <AgingStrip direction="OUT" />
          <PaymentsView fixedDirection="OUT" />
        </>
      );
    case "receivables":
      return (
        <>
          <AgingStrip direction="IN" />
          <PaymentsView fixedDirection="IN" />
        </>
      );
  }
}

/**
 * Brings the shown tab into the strip's view, when the strip is scrolled away from it. A block
 * body: the browser's scrollIntoView may answer a promise, which React would take for a clean-up.
 */
function showActive(tab: HTMLButtonElement | null) {
  tab?.scrollIntoView({ block: "nearest", inline: "nearest" });
}

/** The money area: a summary and a tab for each kind of work on what is owed and owing. */
export function MoneyPage() {
  const remembered = useManagementStore((s) => s.moneyTab);
  const defaultCurrency = useManagementOverview().data?.defaultCurrency;
  const [dialogOpen, setDialogOpen] = useState(false);
  // A failed read offers no tab it decides; the tab itself says what failed.
  const finance = useFinanceOverview();
  const approvalCounts = useApprovalCounts();
  const runs = usePaymentBatches();

  const tabs = moneyTabs({
    finance: finance.failed ? null : (finance.data ?? null),
    approvalCounts: approvalCounts.failed ? null : (approvalCounts.data ?? null),
    runCount: runs.failed ? 0 : (runs.data?.length ?? 0),
  });
  const shown = shownMoneyTab(tabs, remembered);

  return (
    <div className="money-view">
      <div className="money-tabs">
        <SideScroll className="money-tab-strip" label="the tabs">
          {tabs.map((tab) => (
            <button
              key={tab.id}
              ref={tab.id === shown ? showActive : undefined}
              type="button"
              className={`money-tab${tab.id === shown ? " is-active" : ""}`}
              aria-pressed={tab.id === shown}
              onClick={() => void useManagementStore.getState().setMoneyTab(tab.id)}
            >
              {tab.label}
              {tab.count !== 0 && <span className="nav-badge">{tab.count}</span>}
            </button>
          ))}
        </SideScroll>
        <button type="button" className="btn-primary money-new" onClick={() => setDialogOpen(true)}>
          <Icon name="plus" />
          New payable or receivable
        </button>
      </div>
      {dialogOpen && (
        <NewPaymentDialog
          defaultCurrency={defaultCurrency ?? "EUR"}
          {...(shown === "expenses" ? { defaultKind: "EXPENSE" as const } : {})}
          onClose={() => setDialogOpen(false)}
        />
      )}
      <div className="money-body">
        <MoneyBody tab={shown} onNew={() => setDialogOpen(true)} />
      </div>
    </div>
  );
}
