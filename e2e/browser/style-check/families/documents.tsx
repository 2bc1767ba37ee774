import { Icon } from "../../../../frontend/styles/icons/Icon";
import { Section } from "../Section";

// Documents: library and detail, file preview, PDF editor with marks and boxes, designer, generator.
export function DocumentsFixture() {
  return (
    <>
      <Section title="Library">
        <div id="d-documents" className="documents" style={{ height: 430 }}>
          <div id="d-main" className="documents-main is-dropping">
            <p className="drop-hint">Drop files to add them to the library</p>
            <div className="template-strip">
              <div className="template-strip-head">
                <h2>Templates</h2>
              </div>
              <div className="template-cards">
                <div id="d-template" className="template-card">
                  <span id="d-template-icon" className="template-card-icon">
                    <Icon name="file" size={16} />
                  </span>
                  <div className="template-card-main">
                    <span>Delivery note with a name long enough to be cut</span>
                  </div>
                  <div className="template-card-actions">
                    <button className="icon-button">
                      <Icon name="pen" size={14} />
                    </button>
                  </div>
                </div>
              </div>
            </div>
            <div className="doc-cards">
              <button id="d-card-active" className="doc-card is-active">
                <span className="doc-card-icon">
                  <Icon name="file" size={15} />
                </span>
                Contracts
              </button>
              <button className="doc-card">Invoices</button>
            </div>
            <table className="data-table doc-table">
              <tbody>
                <tr id="d-row-selected" className="is-selected">
                  <td>
                    <span className="doc-name">
                      <span id="d-badge-pdf" className="doc-badge is-pdf">
                        PDF
                      </span>
                      <span className="doc-filename">renewal-signed.pdf</span>
                    </span>
                  </td>
                </tr>
                <tr id="d-row-drag" draggable>
                  <td>
                    <span className="doc-name">
                      <span id="d-badge-csv" className="doc-badge is-csv">
                        CSV
                      </span>
                      <span className="doc-filename">prices.csv</span>
                    </span>
                  </td>
                </tr>
                <tr>
                  <td>
                    <span className="doc-name">
                      <span id="d-badge-file" className="doc-badge is-file">
                        FILE
                      </span>
                      <span className="doc-filename">notes</span>
                    </span>
                  </td>
                </tr>
              </tbody>
            </table>
          </div>
          <div className="resizer" data-pane="docDetail" />
          <aside id="d-detail" className="doc-detail">
            <h2>renewal-signed-and-countersigned-by-both-parties.pdf</h2>
            <div className="doc-detail-actions">
              <button id="d-detail-open" className="btn-secondary">
                Open
              </button>
              <button className="btn-secondary">Download</button>
            </div>
          </aside>
        </div>
        <div id="d-documents-plain" className="documents" style={{ height: 80 }}>
          <div className="documents-main">
            <div className="doc-empty">
              <h3>No documents yet</h3>
            </div>
          </div>
        </div>
      </Section>
      <Section title="File preview">
        <div id="d-preview" className="modal preview-modal" style={{ position: "static" }}>
          <div className="modal-head">
            <span className="preview-title">renewal-signed.pdf</span>
          </div>
          <div className="preview-scroll">
            <pre id="d-preview-text" className="preview-text">
              A text file, shown as it is.
            </pre>
          </div>
        </div>
      </Section>
      <Section title="PDF editor">
        <div id="d-overlay" className="pdf-overlay" hidden>
          <div id="d-overlay-blur" className="pdf-overlay-blur is-top" />
        </div>
        <div className="pdf-overlay" style={{ position: "relative", height: 560 }}>
          <div id="d-editor" className="pdf-editor">
            <div className="pdf-bar">
              <div className="pdf-title">
                <span className="doc-badge is-pdf">PDF</span>
                <div>
                  <strong>renewal-signed.pdf</strong>
                  <span className="muted small">3 pages</span>
                </div>
              </div>
              <div className="pdf-actions">
                <button className="btn-primary">Save</button>
              </div>
            </div>
            <div className="pdf-body">
              <div className="pdf-stage">
                <div className="pdf-toolbar">
                  <button id="d-tool-active" className="pdf-tool is-active">
                    <Icon name="pen" size={13} /> Text
                  </button>
                  <button id="d-tool" className="pdf-tool">
                    Sign
                  </button>
                  <button id="d-tool-suggest" className="pdf-tool is-suggest" disabled>
                    Find fields
                  </button>
                  <span className="pdf-toolbar-gap" />
                  <span className="pdf-zoom">100%</span>
                </div>
                <div className="pdf-scroll">
                  <div id="d-page" className="pdf-page is-placing">
                    <div style={{ width: 420, height: 300, background: "#fff" }} />
                    <div id="d-movable" className="movable pdf-mark is-selected" style={{ left: 40, top: 40, width: 160, height: 22 }}>
                      <span id="d-mark-text" className="pdf-mark-text">
                        Mira Holm
                      </span>
                      <div id="d-mark-tools" className="mark-tools">
                        <button className="is-on">
                          <Icon name="type" size={11} />
                        </button>
                        <span className="mark-size">12</span>
                        <button id="d-mark-delete" className="is-danger">
                          <Icon name="trash" size={11} />
                        </button>
                      </div>
                      <span id="d-grip" className="movable-grip" />
                    </div>
                    <div id="d-signature" className="movable pdf-mark is-signature" style={{ left: 40, top: 100, width: 160, height: 22 }}>
                      <span className="pdf-mark-text">M. Holm</span>
                    </div>
                    <label id="d-box" className="pdf-box is-prefilled" style={{ left: 240, top: 40, width: 140, height: 20 }}>
                      <input id="d-box-input" defaultValue="Northwind Ltd" />
                    </label>
                    <label id="d-box-plain" className="pdf-box" style={{ left: 240, top: 80, width: 140, height: 20 }}>
                      <input defaultValue="" />
                    </label>
                    <div className="movable design-box" style={{ left: 240, top: 140, width: 140, height: 24 }}>
                      <span className="design-box-label">customer.name</span>
                      <span id="d-box-group" className="design-box-group">
                        Party
                      </span>
                    </div>
                  </div>
                </div>
              </div>
              <aside id="d-side" className="pdf-side">
                <h3>Fields</h3>
                <label id="d-field" className="pdf-field is-prefilled">
                  <span>Company</span>
                  <input defaultValue="Northwind Ltd" />
                </label>
                <p className="pdf-prefill-note">Some values were filled for you.</p>
                <ul className="pdf-mark-list">
                  <li>
                    Name <button className="link-button">Remove</button>
                  </li>
                </ul>
              </aside>
            </div>
          </div>
        </div>
        <div id="d-skeleton" className="pdf-skeleton" style={{ height: 60 }} />
      </Section>
      <Section title="Designer and generator">
        <div className="check-row" style={{ alignItems: "flex-start" }}>
          <ul className="designer-list" style={{ width: 220 }}>
            <li>
              <button id="d-list-active" className="designer-list-row is-active">
                <span>customer.name</span>
              </button>
            </li>
          </ul>
          <div className="found-review" style={{ width: 420 }}>
            <ul className="found-list">
              <li id="d-found">
                <input type="checkbox" defaultChecked />
                <input className="found-name" defaultValue="Company" />
                <span>text</span>
              </li>
              <li id="d-found-off" className="is-off">
                <input type="checkbox" />
                <input className="found-name" defaultValue="Date" />
                <span>date</span>
              </li>
            </ul>
          </div>
          <button id="d-colour-well" className="colour-well" />
        </div>
        <div id="d-generator" className="generator" style={{ width: 1000, height: 200 }}>
          <div className="generator-form">
            <fieldset className="generator-group">
              <legend id="d-legend">Customer</legend>
              <div className="generator-picker">
                <select>
                  <option>Northwind Ltd</option>
                </select>
              </div>
            </fieldset>
          </div>
          <div id="d-generator-preview" className="generator-preview">
            <div className="generator-preview-head">Preview</div>
            <div className="generator-preview-empty">Fill in the form to see the document.</div>
          </div>
        </div>
      </Section>
    </>
  );
}
