import { Section } from "../Section";

// Business registers, audit and reports, the directory, money strips, send to finance, tables.
export function BusinessRegistersFixture() {
  return (
    <>
      <Section title="Registers, audit, reports">
        <div className="registers" style={{ width: 700 }}>
          <div className="register-block">
            <div className="register-head">
              <h3 id="g-block-title">Vehicles</h3>
            </div>
            <ul className="register-list">
              <li>
                <button id="g-register-row" className="register-row">
                  <span>Truck 4</span>
                  <span>Diesel</span>
                  <span>2019</span>
                </button>
              </li>
              <li>
                <div id="g-register-static" className="register-row is-static">
                  <span>Van 2</span>
                  <span>Electric</span>
                  <span>2022</span>
                </div>
              </li>
            </ul>
          </div>
        </div>
        <div className="audit" style={{ width: 900 }}>
          <ul className="audit-list">
            <li id="g-audit-row" className="audit-row">
              <span className="audit-when">12 Mar 09:41</span>
              <span className="audit-what">
                <strong>Changed</strong> the state
              </span>
              <span>Mira Holm</span>
              <span>Order</span>
            </li>
          </ul>
        </div>
        <div className="reports" style={{ width: 600 }}>
          <div className="report">
            <h3>Revenue by customer</h3>
            <div className="report-rows">
              <div id="g-report-row">
                <span id="g-report-label" className="report-label">
                  Northwind Ltd and a name long enough to be cut
                </span>
                <span id="g-report-bar" className="report-bar">
                  <span id="g-report-fill" className="report-fill" style={{ width: "60%" }} />
                </span>
                <span className="report-value">4,200</span>
              </div>
            </div>
          </div>
        </div>
      </Section>
      <Section title="Directory">
        <div id="g-companies" className="companies-view" style={{ width: 800 }}>
          <div className="list-controls">
            <input id="g-filter" className="filter-input" placeholder="Filter companies" />
          </div>
          <table className="data-table">
            <tbody>
              <tr id="g-company-selected" className="is-selected">
                <td>Northwind Ltd</td>
              </tr>
            </tbody>
          </table>
          <form id="g-inline-form" className="inline-form">
            <div className="inline-form-row">
              <input id="g-inline-input" placeholder="Name" />
            </div>
            <div className="role-toggles">
              <label id="g-check" className="check-inline">
                <input type="checkbox" /> Customer
              </label>
            </div>
            <p id="g-form-error" className="form-error">
              A name is needed.
            </p>
          </form>
        </div>
        <div className="company-workspace" style={{ width: 800 }}>
          <div className="company-facts">
            <button id="g-fact" className="company-fact">
              Open orders <strong>4</strong>
            </button>
            <span id="g-fact-static" className="company-fact is-static">
              Since <strong>2019</strong> <em id="g-fact-bad" className="company-fact-bad">blocked</em>
            </span>
          </div>
        </div>
      </Section>
      <Section title="Money">
        <div id="g-aging" className="aging-strip" style={{ width: 800 }}>
          <span className="aging-title">Receivables</span>
          <div className="aging-line">
            <span className="aging-bucket">
              <em>Current</em> 4,200
            </span>
            <span id="g-bucket-worst" className="aging-bucket is-worst">
              <em>90+</em> 1,100
            </span>
          </div>
        </div>
        <div id="g-cashflow" className="cashflow-bars">
          <span id="g-bar-in" className="cashflow-bar cashflow-bar-in" style={{ width: "80%" }} />
          <span className="cashflow-bar cashflow-bar-out" style={{ width: "40%" }} />
        </div>
        <div className="check-row">
          <span id="g-in" className="cashflow-in">
            +4,200
          </span>
          <span id="g-out" className="cashflow-out">
            −1,100
          </span>
          <span id="g-negative" className="cashflow-negative">
            −300
          </span>
        </div>
        <section className="sales-lines">
          <table className="sales-lines-table">
            <tbody>
              <tr>
                <td className="col-amount">
                  <input id="g-sales-amount" defaultValue="12.00" />
                </td>
                <td>
                  <input id="g-sales-currency" className="sales-currency" defaultValue="eur" />
                </td>
              </tr>
            </tbody>
          </table>
        </section>
      </Section>
      <Section title="Send to finance and tables">
        <div id="g-finance" className="send-finance-modal" style={{ height: 300 }}>
          <div id="g-finance-body" className="send-finance-body">
            <div className="send-finance-preview">
              <div className="preview-inline">
                <div className="preview-scroll">Preview</div>
              </div>
            </div>
            <div className="send-finance-form">
              <label id="g-uncertain" className="field is-uncertain">
                <span>Amount</span>
                <input defaultValue="1,204.00" />
              </label>
              <label id="g-uncertain-select" className="field is-uncertain">
                <span>Currency</span>
                <select>
                  <option>EUR</option>
                </select>
              </label>
            </div>
          </div>
        </div>
        <table id="g-owner" className="data-table owner-grid">
          <thead>
            <tr>
              <th>Owner of the records</th>
              <th>Sales</th>
            </tr>
          </thead>
          <tbody>
            <tr>
              <td id="g-owner-first">Mira</td>
              <td id="g-owner-cell">Yes</td>
            </tr>
          </tbody>
        </table>
      </Section>
    </>
  );
}
