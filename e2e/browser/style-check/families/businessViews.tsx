import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

const kpis = ["Revenue", "Open orders", "Overdue", "Payments", "People", "Areas"];

// Business views, approvals, tables and lists, the money view, the new-payment dialog,
// the people board, area cards and the job sheet.
export function BusinessViewsFixture() {
  return (
    <>
      <Section title="View pane and key figures">
        <div id="v-pane" className="view-pane" style={{ width: 1360 }}>
          <div className="view-head">
            <div>
              <h1 id="v-title">Approvals</h1>
              <p className="muted">What waits for your decision.</p>
            </div>
            <div className="view-head-actions">
              <div className="segmented">
                <button id="v-seg-active" className="is-active">
                  Mine
                </button>
                <button id="v-seg">All</button>
              </div>
            </div>
          </div>
          <div id="v-kpis" className="kpi-row">
            {kpis.map((label, index) => (
              <button key={label} id={index === 0 ? "v-kpi" : undefined} className="kpi-card is-clickable">
                <span className="kpi-label">{label}</span>
                <span className="kpi-value">{index * 7 + 3}</span>
              </button>
            ))}
          </div>
          <ul className="approval-list">
            <li id="v-approval" className="approval-row">
              <div className="approval-main">
                <div className="approval-title">
                  <strong>Crane hire</strong>
                </div>
                <div className="approval-meta">Mira · 12 Mar</div>
                <div className="issue-chips">
                  <span className="chip">No order</span>
                </div>
              </div>
              <div id="v-approval-side" className="approval-side">
                <span id="v-approval-amount" className="approval-amount">
                  1,204.00
                </span>
                <div className="approval-reason">
                  <input id="v-reason" placeholder="Reason" />
                </div>
              </div>
            </li>
            <li id="v-approval-bad" className="approval-row tone-bad">
              <div className="approval-main">Over budget</div>
            </li>
          </ul>
          <div className="batch-bar">
            <input id="v-batch-input" placeholder="A note for the batch" />
            <button className="btn-primary">Approve 3</button>
          </div>
        </div>
      </Section>
      <Section title="Tables, lists and the money view">
        <table className="data-table" style={{ width: 600 }}>
          <thead>
            <tr>
              <th id="v-check-head" className="col-check" />
              <th id="v-right-head" className="col-right">
                Amount
              </th>
            </tr>
          </thead>
          <tbody>
            <tr id="v-selected" className="is-selected">
              <td className="col-check" />
              <td className="col-right">1,204.00</td>
            </tr>
          </tbody>
        </table>
        <ul className="panel-list" style={{ width: 400 }}>
          <li>
            <div className="panel-list-main">
              <button id="v-list-link" className="link-button">
                A link long enough to be cut with an ellipsis at the end of the row
              </button>
            </div>
            <div id="v-list-side" className="panel-list-side">
              <span>1,204.00</span>
            </div>
          </li>
          <li id="v-list-last">
            <div className="panel-list-main">Last</div>
          </li>
        </ul>
        <div className="money-view" style={{ height: 140, width: 800 }}>
          <div id="v-money-tabs" className="money-tabs">
            <button id="v-money-tab-active" className="money-tab is-active">
              <Icon name="euro" size={13} /> Payments
            </button>
            <button id="v-money-tab" className="money-tab">
              Invoices
            </button>
            <button id="v-money-new" className="btn-primary btn-small money-new">
              New payment
            </button>
          </div>
          <div id="v-money-body" className="money-body">
            Body
          </div>
        </div>
      </Section>
      <Section title="New payment">
        <div className="pay-form" style={{ width: 600 }}>
          <div className="pay-modes">
            <label className="radio-row">
              <input type="radio" name="v-mode" defaultChecked /> <span>One payment</span>
            </label>
          </div>
          <input id="v-currency" className="currency-input" defaultValue="eur" />
          <table className="pay-grid">
            <tbody>
              <tr>
                <td>
                  <input id="v-grid-input" defaultValue="Crane hire" />
                </td>
                <td className="align-right">
                  <input id="v-grid-amount" defaultValue="1,204.00" />
                </td>
              </tr>
            </tbody>
          </table>
          <div id="v-modal-foot" className="modal-foot">
            <span className="muted small">1 line</span>
            <div className="modal-foot-actions">
              <button className="btn-primary">Create</button>
            </div>
          </div>
        </div>
      </Section>
      <Section title="People and work">
        <table className="data-table people-board" style={{ width: 600 }}>
          <tbody>
            <tr>
              <td id="v-board-cell">
                <div className="person-cell">
                  <strong>Mira Holm</strong>
                  <div id="v-load" className="load-bar">
                    <span id="v-load-fill" style={{ width: "70%" }} />
                  </div>
                  <div className="load-bar">
                    <span id="v-load-warn" className="is-warn" style={{ width: "95%" }} />
                  </div>
                </div>
              </td>
            </tr>
          </tbody>
        </table>
        <div className="check-row" style={{ alignItems: "stretch" }}>
          <div id="v-area-blue" className="area-card tone-blue" style={{ width: 260 }}>
            <header>
              <h3>North</h3>
            </header>
            <dl className="area-load">
              <div>
                <dt id="v-area-label">Open</dt>
                <dd>12</dd>
              </div>
            </dl>
            <div id="v-area-actions" className="area-actions">
              <button className="link-button">Edit</button>
            </div>
          </div>
          <div id="v-area-plain" className="area-card" style={{ width: 260 }}>
            <header>
              <h3>South</h3>
            </header>
          </div>
          <div id="v-area-editing" className="area-card tone-red is-editing" style={{ width: 260 }}>
            <fieldset id="v-area-fieldset">
              <legend id="v-area-legend">People</legend>
              Mira
            </fieldset>
          </div>
        </div>
        <div id="v-job" className="job-sheet" style={{ width: 600 }}>
          <header>
            <h3 id="v-job-title">Job sheet</h3>
            <button id="v-job-link" className="link-button">
              Edit
            </button>
          </header>
          <dl className="job-facts">
            <div>
              <dt>Site</dt>
              <dd id="v-job-value">Harbour Road 4</dd>
            </div>
          </dl>
          <div id="v-job-counts" className="job-counts">
            <span id="v-job-count-warn" className="job-count is-warn">
              2 open
            </span>
          </div>
        </div>
        <p>
          <span id="v-ref-code" className="ref-code">
            NW-2041
          </span>
          Depot renewal
        </p>
      </Section>
    </>
  );
}
