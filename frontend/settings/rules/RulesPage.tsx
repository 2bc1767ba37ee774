import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient, type RuleRun, type RuleTestResult } from "../../core/api/index.js";
import type { Rule } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { activeWorkspaceOf, isOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { Icon } from "../../styles/icons/Icon.js";
import { RuleEditor } from "./RuleEditor.js";
import { emptyRuleForm, formOfRule, ruleBody, ruleLine, type RuleForm } from "./ruleForm.js";
import { RuleRuns } from "./RuleRuns.js";

const TEST_DAYS = 30;
const HITS_SHOWN = 8;

interface Listed {
  rules: Rule[];
  runs: RuleRun[];
}

/** The rules, and for a manager their runs; a failed read counts as an empty list. Only the newest load lands. */
function useRuleLists(manager: boolean) {
  const [listed, setListed] = useState<Listed>({ rules: [], runs: [] });
  const newest = useRef(0);
  const load = useCallback(async () => {
    const mine = ++newest.current;
    const [rules, runs] = await Promise.all([
      apiClient.rules().catch((): Rule[] => []),
      manager ? apiClient.ruleRuns().catch((): RuleRun[] => []) : Promise.resolve([]),
    ]);
    if (mine === newest.current) setListed({ rules, runs });
  }, [manager]);
  useEffect(() => {
    void load();
    return () => {
      newest.current += 1;
    };
  }, [load]);
  return { ...listed, load };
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
  const { rules, runs, load } = useRuleLists(manager);
  const [form, setForm] = useState<RuleForm>(emptyRuleForm);
  const [editedId, setEditedId] = useState<string | null>(null);
  const [lastTest, setLastTest] = useState<RuleTestResult | null>(null);
  const [message, setMessage] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  // A new editor (after "New rule") starts with empty chip boxes.
  const [editorKey, setEditorKey] = useState(0);

  async function change(run: () => Promise<unknown>) {
    setBusy(true);
    setMessage(null);
    try {
      await run();
      await load();
    } catch (failure) {
      setMessage(errorText(failure, "That did not work"));
    } finally {
      setBusy(false);
    }
  }

  async function test(ruleId: string) {
    setBusy(true);
    setMessage(null);
    try {
      setLastTest(await apiClient.testRule(ruleId, TEST_DAYS));
    } catch (failure) {
      setMessage(errorText(failure, "Could not test that rule"));
    } finally {
      setBusy(false);
    }
  }

  async function save() {
    setBusy(true);
    setMessage(null);
    try {
      const built = ruleBody(form);
      if (!built.ok) {
        setMessage(built.message);
        return;
      }
      const answer = editedId ? await apiClient.updateRule(editedId, built.body) : await apiClient.createRule(built.body);
      await load();
      setEditedId(answer.id);
    } catch (failure) {
      setMessage(errorText(failure, "Could not save that rule"));
    } finally {
      setBusy(false);
    }
  }

  function edit(rule: Rule) {
    setForm(formOfRule(rule));
    setEditedId(rule.id);
    setLastTest(null);
    setEditorKey((key) => key + 1);
  }

  function startNew() {
    setForm(emptyRuleForm());
    setEditedId(null);
    setLastTest(null);
    setEditorKey((key) => key + 1);
  }

  const move = (index: number, by: -1 | 1) => {
    const ids = rules.map((rule) => rule.id);
    const [moved] = ids.splice(index, 1);
    if (moved === undefined) return;
    ids.splice(index + by, 0, moved);
    void change(() => apiClient.reorderRules(ids));
  };

  return (
    <div className="rules-page">
      {message && (
        <div className="auth-error" role="alert">
          {message}
        </div>
      )}
      {rules.length === 0 ? (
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
                  <button type="button" className="link-button" onClick={() => void change(() => apiClient.setRuleEnabled(rule.id, !rule.enabled))}>
                    {rule.enabled ? "Pause" : "Activate"}
                  </button>
                  <button type="button" className="link-button danger" onClick={() => void change(() => apiClient.deleteRule(rule.id))}>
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
            key={editorKey}
            form={form}
            editing={editedId !== null}
            busy={busy}
            mailboxes={mailboxes}
            onChange={setForm}
            onSave={() => void save()}
            onTest={() => editedId && void test(editedId)}
            onNew={startNew}
          />
          <RuleRuns runs={runs} onDecide={(runId, approve) => void change(() => apiClient.decideRuleRun(runId, approve))} />
        </>
      )}
    </div>
  );
}
