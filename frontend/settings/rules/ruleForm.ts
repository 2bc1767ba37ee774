import type { Rule, RuleAction, RuleField, RuleMode, SaveRuleRequest } from "../../core/contract/index.js";

// The smart-rule editor's form, and the rule body it turns into.

/** The parts of a message a rule can look in, in the order the editor offers them. */
export const ruleMatchFields: readonly RuleField[] = ["subject", "body", "sender", "recipient", "attachment", "mailbox"];

export const ruleModeOptions: readonly { mode: RuleMode; label: string; hint: string }[] = [
  { mode: "SAFE", label: "Safe", hint: "Acts only where it is certain" },
  { mode: "REVIEW_EVERYTHING", label: "Review everything", hint: "Nothing happens until you approve" },
  { mode: "AUTOMATIC", label: "Automatic", hint: "Acts on every match" },
];

/** One checklist task as the editor holds it: every part as typed. */
export interface ChecklistItemForm {
  title: string;
  doneWhen: string;
  dueInDays: string;
}

export interface RuleForm {
  name: string;
  mailboxId: string | null;
  keywords: string[];
  /** The keyword in the box, not yet added: it counts when the rule is saved. */
  typedKeyword: string;
  fields: RuleField[];
  requireAll: boolean;
  labels: string[];
  /** The tag in the box, not yet added: it counts when the rule is saved. */
  typedTag: string;
  todoTitle: string;
  checklistName: string;
  checklistItems: ChecklistItemForm[];
  mode: RuleMode;
  useAiMatching: boolean;
}

export const NOTHING_TO_DO = "Give the rule something to do: a tag, a TODO or a checklist";
export const NO_KEYWORD = "Give the rule a keyword to look for";

export const emptyRuleForm = (): RuleForm => ({
  name: "",
  mailboxId: null,
  keywords: [],
  typedKeyword: "",
  fields: ["subject"],
  requireAll: false,
  labels: [],
  typedTag: "",
  todoTitle: "",
  checklistName: "",
  checklistItems: [],
  mode: "SAFE",
  useAiMatching: false,
});

const firstOf = <T extends RuleAction["type"]>(actions: readonly RuleAction[], type: T) =>
  actions.find((action): action is Extract<RuleAction, { type: T }> => action.type === type);

/** The form of a stored rule: its first tag, to-do and checklist actions, the rest as stored. */
export function formOfRule(rule: Rule): RuleForm {
  const checklist = firstOf(rule.actions, "checklist");
  return {
    name: rule.name,
    mailboxId: rule.mailboxId,
    keywords: [...(rule.conditions.keywords ?? [])],
    typedKeyword: "",
    fields: [...(rule.conditions.fields ?? ["subject"])],
    requireAll: rule.conditions.requireAll ?? false,
    labels: [...(firstOf(rule.actions, "tag")?.labels ?? [])],
    typedTag: "",
    todoTitle: firstOf(rule.actions, "todo")?.title ?? "",
    checklistName: checklist?.name ?? "",
    checklistItems: (checklist?.items ?? []).map((item) => ({
      title: item.title ?? "",
      doneWhen: item.doneWhen ?? "",
      dueInDays: item.dueInDays === null || item.dueInDays === undefined ? "" : String(item.dueInDays),
    })),
    mode: rule.mode,
    useAiMatching: rule.useAiMatching,
  };
}

/** The form with the keyword and tag still in their boxes added, as Enter would add them. */
export function withTypedAdded(form: RuleForm): RuleForm {
  const keywords = addedChip(form.keywords, form.typedKeyword);
  const labels = addedChip(form.labels, form.typedTag);
  return {
    ...form,
    ...(keywords && { keywords, typedKeyword: "" }),
    ...(labels && { labels, typedTag: "" }),
  };
}

/** The actions the form asks for, in the order tag, to-do, checklist; empty parts are left out. */
export function formActions(form: RuleForm): RuleAction[] {
  const actions: RuleAction[] = [];
  if (form.labels.length > 0) actions.push({ type: "tag", labels: [...form.labels] });
  const todo = form.todoTitle.trim();
  if (todo !== "") actions.push({ type: "todo", title: todo });
  const name = form.checklistName.trim();
  const items = form.checklistItems
    .map((item) => ({ title: item.title.trim(), doneWhen: item.doneWhen.trim() || null, dueInDays: item.dueInDays === "" ? null : Number(item.dueInDays) }))
    .filter((item) => item.title !== "");
  if (name !== "" && items.length > 0) actions.push({ type: "checklist", name, items });
  return actions;
}

/** The body to save from the form's chips, or the reason there is none. A saved rule is always paused. */
export function ruleBody(form: RuleForm): { ok: true; body: SaveRuleRequest } | { ok: false; message: string } {
  if (form.keywords.length === 0) return { ok: false, message: NO_KEYWORD };
  const actions = formActions(form);
  if (actions.length === 0) return { ok: false, message: NOTHING_TO_DO };
  return {
    ok: true,
    body: {
      name: form.name.trim(),
      mailboxId: form.mailboxId,
      conditions: { keywords: [...form.keywords], fields: [...form.fields], requireAll: form.requireAll },
      actions,
      mode: form.mode,
      useAiMatching: form.useAiMatching,
      enabled: false,
    },
  };
}

/** The chips with the typed text added, or null when it is empty or already there (compared exactly). */
export function addedChip(chips: readonly string[], typed: string): string[] | null {
  const text = typed.trim();
  if (text === "" || chips.includes(text)) return null;
  return [...chips, text];
}

/** The field chosen or unchosen: taken out where it is, or added at the end. */
export const toggledField = (fields: readonly RuleField[], field: RuleField): RuleField[] =>
  fields.includes(field) ? fields.filter((f) => f !== field) : [...fields, field];

/** A days box keeps digits only. */
export const digitsOnly = (typed: string): string => typed.replace(/\D/g, "");

/** The rule's line: its first four keywords (and how many more), its summary and its version. */
export function ruleLine(rule: Pick<Rule, "conditions" | "summary" | "version">): string {
  const keywords = rule.conditions.keywords ?? [];
  const more = keywords.length > 4 ? ` +${keywords.length - 4}` : "";
  return `${keywords.slice(0, 4).join(", ")}${more} · ${rule.summary.join(" · ")} · v${rule.version}`;
}
