import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

// Business records: list, chips, detail, objects, metrics, review and import.
export function RecordsFixture() {
  return (
    <>
      <Section title="Records list">
        <div id="k-view" className="records-view" style={{ height: "auto" }}>
          <div className="records-head">
            <h1 id="k-title">Orders</h1>
            <div className="records-actions">
              <label className="records-search">
                <Icon name="search" size={14} />
                <input id="k-search" placeholder="Search" />
              </label>
            </div>
          </div>
          <div className="view-bar">
            <div className="chip-row tight">
              <button id="k-chip-active" className="chip is-active">
                Open
              </button>
              <button id="k-chip" className="chip">
                All
              </button>
            </div>
            <span id="k-view-chip" className="view-chip-wrap">
              <button className="chip">My view</button>
              <button id="k-view-chip-tool" className="icon-button">
                <Icon name="x" size={11} />
              </button>
            </span>
            <form id="k-create-tight" className="inline-create tight">
              <input placeholder="Name" />
            </form>
          </div>
          <form id="k-create" className="inline-create">
            <input id="k-create-input" placeholder="New order" />
            <select>
              <option>Open</option>
            </select>
          </form>
          <h2 id="k-section-title">Recent</h2>
          <div id="k-table-wrap" className="table-wrap">
            <table className="record-table">
              <thead>
                <tr>
                  <th id="k-th">Code</th>
                  <th>Title</th>
                  <th>State</th>
                  <th className="col-amount">Amount</th>
                </tr>
              </thead>
              <tbody>
                <tr id="k-row">
                  <td id="k-code" className="col-code">
                    O-1042
                  </td>
                  <td id="k-col-title" className="col-title">
                    Harbour pallets
                  </td>
                  <td>
                    <span id="k-status-active" className="status-chip status-active">
                      Active
                    </span>{" "}
                    <span id="k-status-odd" className="status-chip status-archived_long_ago">
                      Archived
                    </span>{" "}
                    <span id="k-status-overdue" className="status-chip status-active is-overdue">
                      Overdue
                    </span>
                  </td>
                  <td id="k-amount" className="col-amount">
                    1,204.00
                  </td>
                </tr>
                <tr id="k-row-last">
                  <td className="col-code">O-1043</td>
                  <td>
                    <span id="k-trust" className="trust-chip trust-ai_suggested">
                      Proposed
                    </span>{" "}
                    <span id="k-tone-info" className="status-chip tone-info">
                      Info
                    </span>
                  </td>
                  <td />
                  <td />
                </tr>
              </tbody>
            </table>
          </div>
        </div>
      </Section>
      <Section title="Record detail">
        <div className="record-detail" style={{ height: "auto" }}>
          <div id="k-head" className="record-head">
            <div className="record-title">
              <h1>Harbour pallets</h1>
              <span id="k-record-code" className="record-code">
                O-1042
              </span>
            </div>
            <div className="record-head-actions">
              <select id="k-head-select">
                <option>Active</option>
              </select>
            </div>
          </div>
          <div id="k-body" className="record-body">
            <section>
              <h2 id="k-body-title">Fields</h2>
              <dl className="record-fields">
                <div className="field-row">
                  <dt id="k-field-label">Customer</dt>
                  <dd>
                    <button id="k-field-value" className="field-value">
                      Northwind Ltd
                    </button>
                  </dd>
                </div>
                <div className="field-row">
                  <dt>Notes</dt>
                  <dd>
                    <input id="k-field-edit" defaultValue="Deliver by ship" />
                  </dd>
                </div>
              </dl>
            </section>
            <section>
              <div className="relation-picker">
                <input id="k-relation-input" placeholder="Find a company" />
                <div className="choice-list">
                  <button id="k-relation-choice" className="choice">
                    Northwind Ltd
                  </button>
                </div>
              </div>
            </section>
            <section>
              <div className="related-group">
                <h3 id="k-related-title">Invoices</h3>
              </div>
              <ul className="change-list">
                <li>
                  State: <s id="k-change-old">Open</s> Active
                </li>
              </ul>
            </section>
          </div>
        </div>
      </Section>
      <Section title="Objects, metrics, review and import">
        <div id="k-objects" className="objects-layout" style={{ width: 900 }}>
          <div className="choice-list">
            <button id="k-choice" className="choice">
              Order
            </button>
          </div>
          <div className="objects-fields">
            <h2>Fields of an order</h2>
          </div>
        </div>
        <div className="metric-strip">
          <div className="metric">
            <span className="metric-value">12</span>
            <span id="k-metric-label" className="metric-label">
              Open
            </span>
          </div>
          <div id="k-metric-warn" className="metric tone-warn">
            <span className="metric-value">3</span>
            <span className="metric-label">Late</span>
          </div>
        </div>
        <ul className="review-list" style={{ width: 600 }}>
          <li id="k-review" className="review-item">
            <div className="review-head">
              <strong>Proposed customer</strong>
            </div>
            <div className="review-body">
              <p>From the message of 12 March.</p>
            </div>
            <div className="review-actions">
              <button className="btn-primary">Accept</button>
            </div>
          </li>
        </ul>
        <div style={{ width: 600 }}>
          <div id="k-progress" className="import-progress">
            <div id="k-bar-full" className="import-bar" style={{ width: "100%" }} />
            <span className="muted small">1,204 of 1,204 rows</span>
          </div>
          <div id="k-progress-empty" className="import-progress">
            <div id="k-bar-empty" className="import-bar" style={{ width: "0%" }} />
          </div>
        </div>
      </Section>
    </>
  );
}
