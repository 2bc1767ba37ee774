import type { Mailbox, RuleField } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { MailboxChoice } from "../mail/MailboxChoice.js";
import { ChipsField } from "./ChipsField.js";
import { digitsOnly, ruleMatchFields, ruleModeOptions, toggledField, type ChecklistItemForm, type RuleForm } from "./ruleForm.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface RuleEditorProps {
  form: RuleForm;
  editing: boolean;
  busy: boolean;
  /** The refusal of its own save or test, shown beside its buttons. */
  error: string | null;
  mailboxes: readonly Mailbox[];
  onChange: (form: RuleForm) => void;
  onSave: () => void;
  onTest: () => void;
  onNew: () => void;
}

const CHECKLIST_NOTE =
  "The tasks this kind of work always carries. When the rule matches, Zarim proposes the set in Review — accept it and they become ordinary TODOs you can edit.";

/** The form of one smart rule, new or being edited. */
export function RuleEditor({ form, editing, busy, error, mailboxes, onChange, onSave, onTest, onNew }: RuleEditorProps) {
  const set = (change: Partial<RuleForm>) => onChange({ ...form, ...change });
  const setItem = (index: number, change: Partial<ChecklistItemForm>) =>
    set({ checklistItems: form.checklistItems.map((item, i) => (i === index ? { ...item, ...change } : item)) });
  const mode = ruleModeOptions.find((option) => option.mode === form.mode);

  return (
    <section className="set-panel rule-editor" aria-label={editing ? "Edit rule" : "New rule"}>
      <h2>{editing ? "Edit rule" : "New rule"}</h2>
      <div className="set-form">
        <label className="field">
          <span>Name</span>
          <input placeholder="Name this rule" value={form.name} onChange={(event) => set({ name: event.target.value })} />
        </label>
        <MailboxChoice mailboxes={mailboxes} value={form.mailboxId} onChange={(mailboxId) => set({ mailboxId })} />
        <ChipsField
          label="Keywords"
          placeholder="Type a keyword and press Enter"
          chips={form.keywords}
          typed={form.typedKeyword}
          onChange={(keywords, typedKeyword) => set({ keywords, typedKeyword })}
        />
        <div className="field">
          <span>Look in</span>
          <div className="set-filter-row">
            {ruleMatchFields.map((field: RuleField) => (
              <button
                key={field}
                type="button"
                className={form.fields.includes(field) ? "set-chip is-active" : "set-chip"}
                aria-pressed={form.fields.includes(field)}
                onClick={() => set({ fields: toggledField(form.fields, field) })}
              >
                {field}
              </button>
            ))}
          </div>
        </div>
        <label className="checkbox-row">
          <input type="checkbox" checked={form.requireAll} onChange={(event) => set({ requireAll: event.target.checked })} />
          Every keyword must appear, not just one
        </label>
        <ChipsField
          label="Tag the message"
          placeholder="Add a tag and press Enter"
          chips={form.labels}
          typed={form.typedTag}
          onChange={(labels, typedTag) => set({ labels, typedTag })}
        />
        <label className="field">
          <span>Create a TODO</span>
          <input placeholder="What someone needs to do" value={form.todoTitle} onChange={(event) => set({ todoTitle: event.target.value })} />
        </label>
        <fieldset className="field">
          <legend>Propose a checklist</legend>
          <p className="muted small">{CHECKLIST_NOTE}</p>
          <input aria-label="Checklist name" placeholder="Name it, e.g. Itinerary booking" value={form.checklistName} onChange={(event) => set({ checklistName: event.target.value })} />
          <ol className="rule-checklist">
            {form.checklistItems.map((item, index) => (
              <li key={index} className="set-field-row">
                <span className="muted small">{index + 1}</span>
                <input aria-label={`Task ${index + 1}`} placeholder="What has to happen" value={item.title} onChange={(event) => setItem(index, { title: event.target.value })} />
                <input
                  aria-label={`Task ${index + 1} done when`}
                  placeholder="Done when… (Zarim watches the mail for this)"
                  value={item.doneWhen}
                  onChange={(event) => setItem(index, { doneWhen: event.target.value })}
                />
                <input
                  aria-label={`Task ${index + 1} days`}
                  placeholder="days"
                  inputMode="numeric"
                  title="Due this many days after the work is recognised. Leave empty for no due date."
                  value={item.dueInDays}
                  onChange={(event) => setItem(index, { dueInDays: digitsOnly(event.target.value) })}
                />
                <button
                  type="button"
                  className="btn-ghost btn-sm"
                  aria-label="Remove this task"
                  onClick={() => set({ checklistItems: form.checklistItems.filter((_, i) => i !== index) })}
                >
                  <Icon name="x" size={13} />
                </button>
              </li>
            ))}
          </ol>
          <button type="button" className="link-button" onClick={() => set({ checklistItems: [...form.checklistItems, { title: "", doneWhen: "", dueInDays: "" }] })}>
            Add a task
          </button>
        </fieldset>
        <div className="field">
          <span>Behaviour</span>
          <div className="set-filter-row">
            {ruleModeOptions.map((option) => (
              <button
                key={option.mode}
                type="button"
                title={option.hint}
                className={option.mode === form.mode ? "set-chip is-active" : "set-chip"}
                aria-pressed={option.mode === form.mode}
                onClick={() => set({ mode: option.mode })}
              >
                {option.label}
              </button>
            ))}
          </div>
          {mode && <p className="muted small">{mode.hint}</p>}
        </div>
        <FailureLine text={error} />
        <div className="set-field-row">
          <button type="button" className="btn-primary btn-sm" disabled={busy} onClick={onSave}>
            {editing ? "Save changes" : "Create rule"}
          </button>
          {editing && (
            <>
              <button type="button" className="btn-secondary btn-sm" disabled={busy} onClick={onTest}>
                Test against the last 30 days
              </button>
              <button type="button" className="link-button" onClick={onNew}>
                New rule
              </button>
            </>
          )}
        </div>
        <p className="muted small">A new rule is created paused. Test it, see exactly what it would have done, then activate it.</p>
      </div>
    </section>
  );
}
