import type { DocumentTemplate } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { formSummary } from "./libraryRules.js";

export interface FormsStripProps {
  forms: readonly DocumentTemplate[];
  mayChange: boolean;
  onFill: (form: DocumentTemplate) => void;
  onChangeBoxes: (form: DocumentTemplate) => void;
}

/** The PDF forms made from documents: filled in by anyone, their boxes changed by administrators. */
export function FormsStrip({ forms, mayChange, onFill, onChangeBoxes }: FormsStripProps) {
  return (
    <section className="template-strip" aria-label="Forms">
      <div className="template-strip-head">
        <h2>Forms</h2>
        <span className="muted">
          Fill one in and Zarim makes the PDF. {mayChange && "You can change the boxes."}
        </span>
      </div>
      <div className="template-cards">
        {forms.map((form) => (
          <div key={form.id} className="template-card">
            <span className="template-card-icon">
              <Icon name="file" size={16} />
            </span>
            <div className="template-card-main">
              <strong title={form.name}>{form.name}</strong>
              <span className="muted">{formSummary(form)}</span>
            </div>
            <div className="template-card-actions">
              <button type="button" className="btn-primary" onClick={() => onFill(form)}>
                Fill in
              </button>
              {mayChange && (
                <button type="button" className="icon-button" title="Change the boxes" aria-label={`Change the boxes on ${form.name}`} onClick={() => onChangeBoxes(form)}>
                  <Icon name="settings" size={14} />
                </button>
              )}
            </div>
          </div>
        ))}
      </div>
    </section>
  );
}
