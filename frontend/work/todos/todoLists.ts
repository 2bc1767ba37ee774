import type { Suggestion, Todo, TodoBuckets } from "../../core/contract/index.js";

// The to-do list's lanes and sections, worked out from the buckets, the completed list and the
// completion proposals; plain functions so the screen only draws them.

export type LaneId = "all" | "overdue" | "today" | "week" | "waiting" | "later" | "ai" | "done";
export type LaneTone = "bad" | "warn" | "wait" | "ai" | "ok";
export type SectionTone = "bad" | "warn" | "plain" | "ok";

export interface TodoLists {
  overdue: Todo[];
  today: Todo[];
  week: Todo[];
  waiting: Todo[];
  later: Todo[];
  noDate: Todo[];
  /** Open to-dos the assistant made. */
  found: Todo[];
  /** Open to-dos with a completion proposal. */
  thoughtDone: Todo[];
  done: Todo[];
}

type ListName = keyof TodoLists;

/** Seven local calendar days after `opened`, at the same time of day. */
export function weekHorizon(opened: Date): number {
  const horizon = new Date(opened);
  horizon.setDate(horizon.getDate() + 7);
  return horizon.getTime();
}

/** Completion proposals by the to-do they name; a later proposal for the same to-do wins. */
export function completionProposals(suggestions: readonly Suggestion[]): Map<string, Suggestion> {
  const byTodo = new Map<string, Suggestion>();
  for (const suggestion of suggestions) {
    if (suggestion.kind === "TODO_COMPLETION" && suggestion.todoId) byTodo.set(suggestion.todoId, suggestion);
  }
  return byTodo;
}

export function todoLists(
  buckets: TodoBuckets | null,
  completed: Todo[],
  proposals: ReadonlyMap<string, Suggestion>,
  horizon: number,
): TodoLists {
  const { overdue, today, waiting, upcoming, noDate } = buckets ?? { overdue: [], today: [], waiting: [], upcoming: [], noDate: [] };
  const inWeek = (todo: Todo) => todo.dueAt !== null && Date.parse(todo.dueAt) <= horizon;
  const open = [...overdue, ...today, ...waiting, ...upcoming, ...noDate];
  return {
    overdue,
    today,
    week: upcoming.filter(inWeek),
    waiting,
    later: upcoming.filter((todo) => !inWeek(todo)),
    noDate,
    found: open.filter((todo) => todo.createdByKind === "SYSTEM"),
    thoughtDone: open.filter((todo) => proposals.has(todo.id)),
    done: completed,
  };
}

export interface Lane {
  id: LaneId;
  label: string;
  tone: LaneTone | null;
  counts: ListName[];
}

export const lanes: readonly Lane[] = [
  { id: "all", label: "All", tone: null, counts: ["overdue", "today", "week", "waiting", "later", "noDate"] },
  { id: "overdue", label: "Overdue", tone: "bad", counts: ["overdue"] },
  { id: "today", label: "Due today", tone: "warn", counts: ["today"] },
  { id: "week", label: "This week", tone: null, counts: ["week"] },
  { id: "waiting", label: "Waiting", tone: "wait", counts: ["waiting"] },
  { id: "later", label: "Later", tone: null, counts: ["later", "noDate"] },
  { id: "ai", label: "Zarim", tone: "ai", counts: ["found", "thoughtDone"] },
  { id: "done", label: "Completed", tone: "ok", counts: ["done"] },
];

export const laneCount = (lane: Lane, lists: TodoLists): number =>
  lane.counts.reduce((sum, name) => sum + lists[name].length, 0);

export interface SectionPlan {
  title: string;
  tone: SectionTone;
  list: ListName;
}

const overdueSection: SectionPlan = { title: "Overdue", tone: "bad", list: "overdue" };
const todaySection: SectionPlan = { title: "Due today", tone: "warn", list: "today" };
const weekSection: SectionPlan = { title: "This week", tone: "plain", list: "week" };
const waitingSection: SectionPlan = { title: "Waiting on someone else", tone: "plain", list: "waiting" };
const laterSections: SectionPlan[] = [
  { title: "Later", tone: "plain", list: "later" },
  { title: "No due date", tone: "plain", list: "noDate" },
];

const laneSections: Readonly<Record<LaneId, SectionPlan[]>> = {
  all: [overdueSection, todaySection, weekSection, waitingSection, ...laterSections],
  overdue: [overdueSection],
  today: [todaySection],
  week: [weekSection],
  waiting: [waitingSection],
  later: laterSections,
  ai: [
    { title: "Zarim thinks these are done", tone: "ok", list: "thoughtDone" },
    { title: "Zarim found these in the mail", tone: "plain", list: "found" },
  ],
  done: [{ title: "Completed", tone: "ok", list: "done" }],
};

export type TodoSort = "due" | "created" | "title";

export const sortOptions: readonly { value: TodoSort; label: string }[] = [
  { value: "due", label: "Due date" },
  { value: "created", label: "Recently added" },
  { value: "title", label: "Name" },
];

const byText = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

const collator = new Intl.Collator();

const comparators: Readonly<Record<TodoSort, (a: Todo, b: Todo) => number>> = {
  due: (a, b) => {
    if (a.dueAt === null || b.dueAt === null) return (a.dueAt === null ? 1 : 0) - (b.dueAt === null ? 1 : 0);
    return byText(a.dueAt, b.dueAt);
  },
  created: (a, b) => byText(b.createdAt, a.createdAt),
  title: (a, b) => collator.compare(a.title, b.title),
};

export interface Section {
  title: string;
  tone: SectionTone;
  rows: Todo[];
}

/** The lane's sections that have rows, each sorted on its own; equal keys keep the server's order. */
export function laneSectionsOf(lane: LaneId, lists: TodoLists, sort: TodoSort): Section[] {
  return laneSections[lane]
    .map(({ title, tone, list }) => ({ title, tone, rows: [...lists[list]].sort(comparators[sort]) }))
    .filter((section) => section.rows.length > 0);
}
