import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Rule, RuleRun, RuleTestResult } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { errorText } from "../../core/errorText.js";
import { useMailStore } from "../../core/stores/index.js";
import { activeWorkspaceOf, isOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { RuleEditor } from "./RuleEditor.js";
import { emptyRuleForm, formOfRule, ruleBody, ruleLine, withTypedAdded, type RuleForm } from "./ruleForm.js";
import { RuleRuns } from "./RuleRuns.js";

const TEST_DAYS = 30;
const HITS_SHOWN = 8;

interface Listed {
  rules: Rule[];
  runs: RuleRun[];
}

/** The rules, and for a manager their runs; a failed read of the runs shows none. */
async function readRuleLists(api: ApiClient, manager: boolean): Promise<Listed> {
  const [rules, runs] = await Promise.all([
    api.rules(),
    manager ? api.ruleRuns().catch((): RuleRun[] => []) : Promise.resolve([]),
  ]);
  return { rules, runs };
}

function TestResult({ result }: { result: RuleTestResult }) {
  return (
    <div className="rule-test">
      <p>
        Over the last {result.windowDays} days: {result.scanned.toLocaleString()} messages scanned, <strong>{result.matched}</strong> would have matched. Nothing
        was changed.
      </p>
      {result.hits.length === 0 ? (
        <p className="muted small">Nothing matched. Try different keywords.</p>
      ) : (
        <ul className="rule-hits">
          {result.hits.slice(0, HITS_SHOWN).map((hit) => {
            const evidence = hit.evidence[0];
            return (
              <li key={hit.emailId}>
                <strong>{hit.subject || "(no subject)"}</strong> <span className="muted small">{hit.from}</span>
                {evidence && (
                  <p className="rule-evidence">
                    <span className="set-chip">{evidence.keyword}</span> in {evidence.field}: {evidence.excerpt}
                  </p>
                )}
                <p className="muted small">Would: {hit.wouldDo.join(", ")}</p>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}

function countsLine(rule: Rule): string {
  const parts = [`${rule.applied} applied`];
  if (rule.inReview > 0) parts.push(`${rule.inReview} waiting`);
  if (rule.failed > 0) parts.push(`${rule.failed} failed`);
  return parts.join(" · ");
}

/** The workspace's smart rules: the list in evaluation order, the editor and, for managers, the runs. */
export function RulesPage() {
  const manager = useSessionStore((state) => isOwnerOrAdmin(activeWorkspaceOf(state)));
  const mailboxes = useMailStore((state) => state.mailboxes);
  const lists = useRead((api) => readRuleLists(api, manager), [manager]);
  const rules = lists.data?.rules ?? [];
  const runs = lists.data?.runs ?? [];
  const [form, setForm] = useState<RuleForm>(emptyRuleForm);
  const [editedId, setEditedId] = useState<string | null>(null);
  const [lastTest, setLastTest] = useState<RuleTestResult | null>(null);
  // A rule the form cannot make; else the newest write's failure.
  const [invalid, setInvalid] = useState<string | null>(null);
  const write = useWrite();
  const busy = write.running !== null;
  const message = invalid ?? write.error;
  // A refusal shows where the user acted: the editor's own beside its buttons, the list's above it.
  const [fromEditor, setFromEditor] = useState(false);

  function change(run: (api: ApiClient) => Promise<unknown>) {
    setInvalid(null);
    setFromEditor(false);
    void write.run(true, run, { fallback: "That did not work" });
  }

  async function test(ruleId: string) {
    setInvalid(null);
    setFromEditor(true);
    const outcome = await write.run(true, (api) => api.testRule(ruleId, TEST_DAYS), { fallback: "Could not test that rule" });
    if (outcome.done) setLastTest(outcome.value);
  }

  // What is still typed in a chip box counts, and shows as a chip from then on.
  async function save() {
    const saved = withTypedAdded(form);
    setForm(saved);
    setFromEditor(true);
    const built = ruleBody(saved);
    setInvalid(built.ok ? null : built.message);
    if (!built.ok) return;
    const outcome = await write.run(true, (api) => (editedId ? api.updateRule(editedId, built.body) : api.createRule(built.body)), {
      fallback: "Could not save that rule",
    });
    if (outcome.done) setEditedId(outcome.value.id);
  }

  function edit(rule: Rule) {
    setForm(formOfRule(rule));
    setEditedId(rule.id);
    setLastTest(null);
  }

  function startNew() {
    setForm(emptyRuleForm());
    setEditedId(null);
    setLastTest(null);
  }

  // Deleting the rule being edited closes its editor: the form starts a new rule.
  async function remove(ruleId: string) {
    setInvalid(null);
    setFromEditor(false);
    const outcome = await write.run(true, (api) => api.deleteRule(ruleId), { fallback: "That did not work" });
    if (outcome.done && ruleId === editedId) startNew();
  }

  const move = (index: number, by: -1 | 1) => {
    const ids = rules.map((rule) => rule.id);
    const [moved] = ids.splice(index, 1);
    if (moved === undefined) return;
    ids.splice(index + by, 0, moved);
    change((api) => api.reorderRules(ids));
  };

  return (
    <div className="rules-page">
      {!fromEditor && <FailureLine text={message} />}
      {lists.failed && !lists.data ? (
        <FailureLine text={errorText(lists.error, "The rules could not be loaded")} onRetry={lists.reload} />
      ) : !lists.data ? null : rules.length === 0 ? (
        <p className="muted small">No rules yet.</p>
      ) : (
        <ol className="rule-list">
          {rules.map((rule, index) => (
            <li key={rule.id} className={rule.enabled ? "is-on" : undefined}>
              <div className="rule-head">
                <span className="rule-order">{index + 1}</span>
                <div className="rule-title">
                  <strong>{rule.name}</strong>
                  <div className="muted small">{ruleLine(rule)}</div>
                </div>
                <span className={rule.enabled ? "pill on" : "pill"}>{rule.enabled ? "Active" : "Paused"}</span>
              </div>
              <p className="rule-stats muted small">{countsLine(rule)}</p>
              {manager && (
                <div className="rule-actions">
                  {index > 0 && (
                    <button type="button" className="link-button" onClick={() => move(index, -1)}>
                      <Icon name="chevronUp" size={12} /> Up
                    </button>
                  )}
                  {index < rules.length - 1 && (
                    <button type="button" className="link-button" onClick={() => move(index, 1)}>
                      <Icon name="chevronDown" size={12} /> Down
                    </button>
                  )}
                  <button type="button" className="link-button" onClick={() => void test(rule.id)}>
                    Test
                  </button>
                  <button type="button" className="link-button" onClick={() => edit(rule)}>
                    Edit
                  </button>
                  <button type="button" className="link-button" onClick={() => change((api) => api.setRuleEnabled(rule.id, !rule.enabled))}>
                    {rule.enabled ? "Pause" : "Activate"}
                  </button>
                  <button type="button" className="link-button danger" onClick={() => void remove(rule.id)}>
                    Delete
                  </button>
                </div>
              )}
              {lastTest?.ruleId === rule.id && <TestResult result={lastTest} />}
            </li>
          ))}
        </ol>
      )}
      {manager && (
        <>
          <RuleEditor
            form={form}
            editing={editedId !== null}
            busy={busy}
            error={fromEditor ? message : null}
            mailboxes={mailboxes}
            onChange={setForm}
            onSave={() => void save()}
            onTest={() => editedId && void test(editedId)}
            onNew={startNew}
          />
          <RuleRuns runs={runs} onDecide={(runId, approve) => change((api) => api.decideRuleRun(runId, approve))} />
        </>
      )}
    </div>
  );
}
