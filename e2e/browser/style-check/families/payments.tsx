import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

// Payments screen, a reference's payments panel, and the payment dialogs.
export function PaymentsFixture() {
  return (
    <>
      <Section title="Payments screen">
        <div className="payments-view" style={{ width: 1100 }}>
          <div className="check-row">
            <div className="payments-tiles">
              <button id="p-tile" className="payments-tile">
                <strong>12</strong> Open
              </button>
              <button id="p-tile-warn" className="payments-tile is-warn">
                <strong>2</strong> Need information
              </button>
              <button id="p-tile-bad" className="payments-tile is-bad">
                <strong>1</strong> Overdue
              </button>
            </div>
            <div className="payments-outstanding">
              <div className="payments-outstanding-row">
                Owed to us <strong>4,200.00</strong>
              </div>
            </div>
          </div>
          <div className="payments-toolbar">
            <div className="chip-tabs">
              <button id="p-tab-active" className="chip-tab is-active">
                All
              </button>
              <button id="p-tab" className="chip-tab">
                Out
              </button>
            </div>
            <div className="payments-toolbar-right">
              <input id="p-search" className="input-search" placeholder="Search" />
            </div>
          </div>
          <div id="p-bulk" className="payments-bulk">
            2 selected <button className="btn-secondary btn-small">Send</button>
          </div>
          <div id="p-body" className="payments-body" style={{ height: 260 }}>
            <div className="payments-list">
              <ul>
                <li id="p-row-active" className="payments-row is-active">
                  <input type="checkbox" />
                  <button className="payments-row-main">
                    <span id="p-dir-out" className="payments-dir is-out">
                      <Icon name="chevronUp" size={12} />
                    </span>
                    <span className="payments-row-text">
                      <span>
                        <strong>Harbour Ltd</strong> <span className="payments-ref">INV-204</span>
                      </span>
                      <span id="p-row-line" className="muted small">
                        Pallets for the northern depot and the crane hire for the whole of March
                      </span>
                    </span>
                    <span id="p-amount" className="payments-row-amount">
                      1,204.00
                    </span>
                    <span id="p-due-bad" className="payments-due is-bad">
                      3 days late
                    </span>
                  </button>
                </li>
                <li className="payments-row">
                  <span id="p-spacer" className="payments-row-spacer" />
                  <button className="payments-row-main">
                    <span id="p-dir-in" className="payments-dir is-in">
                      <Icon name="chevronDown" size={12} />
                    </span>
                    <span className="payments-row-text">
                      <strong>Northwind</strong>
                    </span>
                    <span id="p-due" className="payments-due">
                      in 5 days
                    </span>
                  </button>
                </li>
              </ul>
            </div>
            <aside id="p-detail" className="payments-detail">
              <div className="payments-detail-head">
                <h2>Harbour Ltd</h2>
              </div>
              <div id="p-detail-amount" className="payments-detail-amount">
                1,204.00
              </div>
              <section className="payments-section">
                <h3 id="p-section-title">Checks</h3>
                <ul className="payments-checks">
                  <li>
                    <Icon name="check" size={12} />
                    <span className="payments-check-text">
                      <span>The bank account matches</span>
                      <q id="p-quote" className="payments-quote">
                        IBAN as on the invoice
                      </q>
                    </span>
                  </li>
                </ul>
              </section>
            </aside>
          </div>
        </div>
      </Section>
      <Section title="Reference panel">
        <div id="p-columns" className="payments-panel-columns" style={{ width: 700 }}>
          <div className="payments-panel-column">
            <header>
              <strong>To pay</strong>
            </header>
            <ul>
              <li>
                <div id="p-card-review" className="payments-card is-review">
                  <div className="payments-card-head">
                    <strong>Harbour Ltd</strong>
                    <span className="payments-card-amount">1,204.00</span>
                  </div>
                  <p className="payments-card-checks">
                    <span id="p-check-ok" className="tone-ok">
                      <Icon name="check" size={11} /> Account
                    </span>
                  </p>
                  <div id="p-card-review-line" className="payments-card-review">
                    <Icon name="alert" size={12} /> Waiting for review
                  </div>
                </div>
              </li>
            </ul>
          </div>
          <div className="payments-panel-column">
            <header>
              <strong>To receive</strong>
            </header>
            <button id="p-empty" className="payments-panel-empty">
              <Icon name="plus" size={13} /> Add a payment
            </button>
            <form className="payments-add">
              <div className="payments-add-row">
                <label>
                  Amount
                  <input id="p-add-amount" className="payments-add-amount" />
                </label>
                <label>
                  Currency
                  <input className="payments-add-currency" defaultValue="EUR" />
                </label>
              </div>
            </form>
          </div>
        </div>
      </Section>
      <Section title="Dialogs">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <div id="p-send" className="send-payment-modal">
            <div className="send-payment-dest">
              <h4 id="p-dest-title">Destination</h4>
              <div className="send-payment-choices">
                <label id="p-pick-active" className="send-payment-pick is-active">
                  <span>
                    <strong>Bank export</strong>
                    <span className="muted small">A file for the bank</span>
                  </span>
                  <input type="radio" name="p-dest" defaultChecked />
                </label>
                <label id="p-pick" className="send-payment-pick">
                  <span>
                    <strong>Accountant</strong>
                  </span>
                  <input type="radio" name="p-dest" />
                </label>
              </div>
            </div>
          </div>
          <div className="mark-paid-modal">
            <div className="mark-paid-fields">
              <label>
                Paid on <input type="date" />
              </label>
              <label id="p-wide" className="mark-paid-wide">
                Note <input />
              </label>
            </div>
          </div>
        </div>
      </Section>
    </>
  );
}
