import { describe, expect, test, vi } from "vitest";
import { z } from "zod";
import { create } from "zustand";
import { ApiError, OfflineError } from "../api/errors.js";
import { Reference, type Suggestion } from "../contract/index.js";
import { buildReference, buildReferenceDetail, buildSuggestion, buildTodo, buildTodoBuckets } from "../contract/fixtures/index.js";
import type { PanelMessage } from "../windows/index.js";
import { fakeContext } from "./testing/fakeContext.js";
import { emptyBuckets, workStoreCreator, type WorkStore } from "./workStore.js";

function setup(answers: Parameters<typeof fakeContext>[0]) {
  const fake = fakeContext(answers);
  const posted: PanelMessage[] = [];
  const store = create<WorkStore>()(workStoreCreator(fake.context, (message) => posted.push(message)));
  return { ...fake, store, posted };
}

const deferred = <T,>() => {
  let resolve!: (value: T) => void;
  let reject!: (failure: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
};

describe("loads", () => {
  test.each([
    { name: "offline with a copy", failure: new OfflineError(), copy: true, text: "Zarim cannot reach the server. This may be out of date." },
    { name: "offline without a copy", failure: new OfflineError(), copy: false, text: "Zarim cannot reach the server. This may be out of date." },
    { name: "a refusal", failure: new ApiError(403, "FORBIDDEN", "Not yours"), copy: false, text: "Not yours" },
    { name: "anything else", failure: new TypeError("x"), copy: false, text: "That did not load. It may be out of date." },
  ])("my work, $name", async ({ failure, copy, text }) => {
    const held = buildTodoBuckets({ today: [buildTodo({ title: "Call the port" })] });
    const { store, context } = setup({ myWork: () => Promise.reject(failure) });
    if (copy) await context.offline.put("org-1", "work:mywork", held);
    await store.getState().loadMyWork();
    expect(store.getState()).toMatchObject({ buckets: copy ? held : emptyBuckets(), loadError: text, todosLoading: false });
  });

  test("my work loaded again keeps what it shows until the server answers, without the older copy put back", async () => {
    const first = buildTodoBuckets({ today: [buildTodo({ title: "First answer" })] });
    const second = buildTodoBuckets({ today: [buildTodo({ title: "Second answer" })] });
    const answers = [first, second];
    const next = deferred<typeof second>();
    const { store, context } = setup({ myWork: () => (answers.length === 2 ? answers.shift() : next.promise) });
    await store.getState().loadMyWork();
    await context.offline.put("org-1", "work:mywork", buildTodoBuckets({ today: [buildTodo({ title: "An older copy" })] }));
    const again = store.getState().loadMyWork();
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(store.getState().buckets).toBe(first);
    next.resolve(second);
    await again;
    expect(store.getState().buckets).toEqual(second);
  });

  test.each([
    ["my work with a renamed field", "work:mywork", { todays: [] }, (store: WorkStore) => store.loadMyWork(), (store: WorkStore) => store.buckets, emptyBuckets()],
    ["references kept as an object", "work:references", { items: [] }, (store: WorkStore) => store.loadReferences(), (store: WorkStore) => store.references, []],
    ["suggestions of another shape", "work:suggestions", [{ id: 7 }], (store: WorkStore) => store.loadSuggestions(), (store: WorkStore) => store.suggestions, []],
  ])("offline, a copy of %s is treated as missing and removed", async (_case, key, copy, load, shown, asWithout) => {
    const offline = () => Promise.reject(new OfflineError());
    const { store, context } = setup({ myWork: offline, references: offline, suggestions: offline });
    await context.offline.put("org-1", key, copy);
    await load(store.getState());
    expect(shown(store.getState())).toEqual(asWithout);
    expect(await context.offline.get("org-1", key, z.unknown())).toBeNull();
  });

  test("a filtered references load replaces the list and writes no copy; the unfiltered one shows the copy first", async () => {
    const copied = [buildReference({ title: "From the copy" })];
    const fromServer = [buildReference({ title: "From the server" })];
    const filtered = [buildReference({ title: "Waiting" })];
    const answer = deferred<typeof fromServer>();
    const { store, context, callsOf } = setup({ references: (filter?: { waiting?: string }) => (filter?.waiting ? filtered : answer.promise) });
    await context.offline.put("org-1", "work:references", copied);
    const plain = store.getState().loadReferences();
    await expect.poll(() => store.getState().references).toEqual(copied);
    answer.resolve(fromServer);
    await plain;
    expect(store.getState().references).toEqual(fromServer);
    await store.getState().loadReferences({ waiting: "true" });
    expect(store.getState().references).toEqual(filtered);
    expect(await context.offline.get("org-1", "work:references", z.array(Reference))).toEqual(fromServer);
    expect(callsOf("references")).toEqual([[{}], [{ waiting: "true" }]]);
  });

  test.each([
    { filter: {}, plain: true },
    { filter: { waiting: "false", search: "" }, plain: true },
    { filter: { waiting: "true" }, plain: false },
    { filter: { state: "ACTIVE" as const, waiting: "false" }, plain: false },
    { filter: { waiting: "false", search: "kiel" }, plain: false },
  ])("references filter $filter is the plain list: $plain", async ({ filter, plain }) => {
    const { store, context, callsOf } = setup({ references: () => [buildReference({ title: "Answer" })] });
    await store.getState().loadReferences(filter);
    expect(callsOf("references")).toEqual([[plain ? {} : filter]]);
    expect(await context.offline.get("org-1", "work:references", z.array(Reference))).toEqual(plain ? store.getState().references : null);
  });

  test.each([
    { older: "answers", newer: "answers", titles: ["new"], loadError: null },
    { older: "fails", newer: "answers", titles: ["new"], loadError: null },
    { older: "answers", newer: "fails", titles: [], loadError: "Not now" },
  ])("the older references load $older after the newer one $newer: only the newer one counts", async ({ older, newer, titles, loadError }) => {
    const slow = deferred<ReturnType<typeof buildReference>[]>();
    const { store } = setup({
      references: (filter?: { search?: string }) => {
        if (filter?.search === "old") return slow.promise;
        return newer === "fails" ? Promise.reject(new ApiError(500, "INTERNAL", "Not now")) : [buildReference({ title: "new" })];
      },
    });
    const first = store.getState().loadReferences({ search: "old" });
    await store.getState().loadReferences({ search: "new" });
    if (older === "fails") slow.reject(new ApiError(500, "INTERNAL", "Gone"));
    else slow.resolve([buildReference({ title: "old" })]);
    await first;
    expect(store.getState()).toMatchObject({ loadError, referencesLoading: false });
    expect(store.getState().references.map((r) => r.title)).toEqual(titles);
  });

  test("opening reference A then B never shows A", async () => {
    const a = deferred<ReturnType<typeof buildReferenceDetail>>();
    const b = buildReferenceDetail({ title: "B" });
    const { store } = setup({ reference: (id: string) => (id === "a" ? a.promise : b) });
    const first = store.getState().openReference("a");
    await store.getState().openReference("b");
    a.resolve(buildReferenceDetail({ title: "A" }));
    await first;
    expect(store.getState().activeReference?.title).toBe("B");
    expect(store.getState().referenceLoading).toBe(false);
  });

  test("a failed suggestions load leaves an empty queue empty, with no text", async () => {
    const { store } = setup({ suggestions: () => Promise.reject(new OfflineError()) });
    await store.getState().loadSuggestions();
    expect(store.getState()).toMatchObject({ suggestions: [], suggestionsLoading: false, loadError: null });
  });
});

describe("decisions", () => {
  test("a decided suggestion leaves at once and the other windows are told before the server answers; a failure reaches the caller", async () => {
    const answer = deferred<never>();
    const shown = [buildSuggestion({ id: "s1" }), buildSuggestion({ id: "s2" })];
    const { store, posted, callsOf } = setup({ decideSuggestion: () => answer.promise });
    store.setState({ suggestions: shown });
    const deciding = store.getState().decideSuggestion("s1", "REJECT", 2_000_000, "not_relevant");
    expect(store.getState().suggestions.map((s) => s.id)).toEqual(["s2"]);
    expect(posted).toEqual([{ kind: "work-changed" }]);
    answer.reject(new ApiError(409, "CONFLICT", "Already decided"));
    await expect(deciding).rejects.toThrow("Already decided");
    expect(store.getState().suggestions.map((s) => s.id)).toEqual(["s2"]);
    // Shown "in the future" after a clock change: the decision time is 0, not negative.
    expect(callsOf("decideSuggestion")).toEqual([["s1", "REJECT", { latencyMs: 0, reason: "not_relevant", edits: null }]]);
  });

  test.each([
    ["one decision", (store: WorkStore) => store.decideSuggestion("s1", "REJECT", 0)],
    ["a decision of several", (store: WorkStore) => store.bulkDecide(["s1"], "REJECT")],
  ] as const)("%s is final on screen: a load that started before it never brings the card back", async (_case, decide) => {
    // The first load is still on its way when the decision is made; it answers as the server stood then.
    const before = deferred<Suggestion[]>();
    let loads = 0;
    const { store } = setup({
      suggestions: () => (++loads === 1 ? before.promise : [buildSuggestion({ id: "s2" })]),
      decideSuggestion: () => ({}),
      decideSuggestionsBatch: () => ({}),
      myWork: () => buildTodoBuckets(),
      references: () => [],
    });
    store.setState({ suggestions: [buildSuggestion({ id: "s1" }), buildSuggestion({ id: "s2" })] });
    const loading = store.getState().loadSuggestions();
    await decide(store.getState());
    before.resolve([buildSuggestion({ id: "s1" }), buildSuggestion({ id: "s2" })]);
    await loading;
    await expect.poll(() => store.getState().suggestionsLoading).toBe(false);
    expect(store.getState().suggestions.map((s) => s.id)).toEqual(["s2"]);
  });

  test("a decision that fails lets the next load show the card again", async () => {
    const { store } = setup({
      decideSuggestion: () => Promise.reject(new ApiError(500, "INTERNAL", "Down")),
      suggestions: () => [buildSuggestion({ id: "s1" })],
    });
    store.setState({ suggestions: [buildSuggestion({ id: "s1" })] });
    await expect(store.getState().decideSuggestion("s1", "REJECT", 0)).rejects.toThrow("Down");
    expect(store.getState().suggestions).toEqual([]);
    await store.getState().loadSuggestions();
    expect(store.getState().suggestions.map((s) => s.id)).toEqual(["s1"]);
  });

  test("an accepted suggestion that names a reference asks for its memory once and reloads my work and references", async () => {
    const { store, namesCalled, callsOf } = setup({
      decideSuggestion: () => ({ referenceId: "r1" }),
      refreshReferenceMemory: () => ({ written: true }),
      myWork: () => buildTodoBuckets(),
      references: () => [],
    });
    store.setState({ suggestions: [buildSuggestion({ id: "s1" })] });
    await store.getState().decideSuggestion("s1", "ACCEPT", 999_000);
    // The two reloads go out side by side, each once its offline copy has been read.
    await expect.poll(() => namesCalled()).toEqual(expect.arrayContaining(["myWork", "references"]));
    await expect.poll(() => store.getState().buckets).not.toBeNull();
    expect(callsOf("refreshReferenceMemory")).toEqual([["r1"]]);
    expect(callsOf("decideSuggestion")[0]?.[2]).toEqual({ latencyMs: 1_000, reason: null, edits: null });
  });
});

describe("to-do writes", () => {
  test("createTodo fills the absent fields with null and reloads my work", async () => {
    const { store, namesCalled, callsOf } = setup({ createTodo: () => ({}), myWork: () => buildTodoBuckets() });
    await store.getState().createTodo({ title: "Send the invoice", sourceEmailId: "m1" });
    expect(callsOf("createTodo")).toEqual([
      [{ title: "Send the invoice", detail: null, referenceId: null, mailboxId: null, sourceEmailId: "m1", assigneeMembershipId: null, dueAt: null }],
    ]);
    expect(namesCalled()).toEqual(["createTodo", "myWork"]);
    // Said to assistive technology, which sees no list grow.
    await vi.waitFor(() => expect(document.querySelector(".live-announcer")?.textContent).toBe("To-do added"));
  });

  test("claimTodo takes the to-do on, then reloads my work", async () => {
    const { store, namesCalled, callsOf } = setup({ claimTodo: () => ({}), myWork: () => buildTodoBuckets() });
    await store.getState().claimTodo("t1");
    expect(callsOf("claimTodo")).toEqual([["t1"]]);
    expect(namesCalled()).toEqual(["claimTodo", "myWork"]);
  });

  test("updateTodo while a reference is open reloads that reference after my work", async () => {
    const open = buildReferenceDetail({ id: "r1" });
    const { store, namesCalled } = setup({ updateTodo: () => ({}), myWork: () => buildTodoBuckets(), reference: () => open });
    store.setState({ activeReference: open });
    await store.getState().updateTodo("t1", { status: "DONE" });
    expect(namesCalled()).toEqual(["updateTodo", "myWork", "reference"]);
  });

  test("a failed write reaches the caller before any reload", async () => {
    const { store, namesCalled } = setup({ deleteTodo: () => Promise.reject(new ApiError(404, "NOT_FOUND", "Gone")) });
    await expect(store.getState().deleteTodo("t1")).rejects.toThrow("Gone");
    expect(namesCalled()).toEqual(["deleteTodo"]);
  });
});

describe("reference writes", () => {
  test.each([
    ["createReference", (store: WorkStore) => store.createReference({ title: "Group 4711", primaryMailboxId: null, externalIds: [], emailIds: [] }), "new-1"],
    ["splitReference", (store: WorkStore) => store.splitReference("r1", { emailIds: ["m1"], newTitle: "Part two" }), "new-1"],
    ["undoMerge", (store: WorkStore) => store.undoMerge("merge-1"), undefined],
  ] as const)("%s writes, then reloads the list before it answers", async (name, write, answer) => {
    const { store, namesCalled } = setup({ [name]: () => ({ referenceId: "new-1" }), references: () => [] });
    expect(await write(store.getState())).toBe(answer);
    expect(namesCalled()).toEqual([name, "references"]);
  });

  test("merging several into one goes in order, closes an open source and reloads once; a refusal stops there", async () => {
    const open = buildReferenceDetail({ id: "r2" });
    let merges = 0;
    const { store, callsOf, namesCalled } = setup({
      mergeReferences: () => ({ mergeId: `merge-${++merges}` }),
      references: () => [],
    });
    store.setState({ activeReference: open });
    expect(await store.getState().mergeReferences(["r1", "r2"], "r9")).toEqual(["merge-1", "merge-2"]);
    expect(callsOf("mergeReferences")).toEqual([["r1", "r9"], ["r2", "r9"]]);
    expect(namesCalled()).toEqual(["mergeReferences", "mergeReferences", "references"]);
    expect(store.getState().activeReference).toBeNull();

    const refused = setup({ mergeReferences: () => Promise.reject(new ApiError(409, "CONFLICT", "Already merged")) });
    refused.store.setState({ activeReference: open });
    await expect(refused.store.getState().mergeReferences(["r2", "r3"], "r9")).rejects.toThrow("Already merged");
    expect(refused.namesCalled()).toEqual(["mergeReferences"]);
    expect(refused.store.getState().activeReference).toBe(open);
  });

  test.each([
    ["mergeReferences", (store: WorkStore) => store.mergeReferences(["r1"], "r9")],
    ["splitReference", (store: WorkStore) => store.splitReference("r1", { emailIds: ["m1"], newTitle: "Part two" })],
    ["a retry", (store: WorkStore) => store.loadReferences()],
  ] as const)("after %s the list loads again under the tab and filter shown; an explicit {} shows all again", async (name, write) => {
    const shown = { state: "ACTIVE" as const, waiting: "true", search: "kiel" };
    const { store, callsOf } = setup({ [name]: () => ({ referenceId: "new-1", mergeId: "merge-1" }), references: () => [] });
    await store.getState().loadReferences(shown);
    await write(store.getState());
    await store.getState().loadReferences({});
    await store.getState().loadReferences();
    expect(callsOf("references")).toEqual([[shown], [shown], [{}], [{}]]);
  });

  test.each([
    ["a state move", (store: WorkStore) => store.updateReference("r1", { state: "CLOSED" }), "updateReference", true],
    ["a new code", (store: WorkStore) => store.addReferenceCode("r1", "4711"), "addReferenceCode", false],
    ["a removed code", (store: WorkStore) => store.removeReferenceCode("r1", "code-1"), "removeReferenceCode", false],
    ["a pinned file", (store: WorkStore) => store.pinReferenceFile("r1", "att-1", true), "pinReferenceFile", false],
  ] as const)("%s on the open reference shows it again; the list reloads under the filter it was shown with", async (_case, write, name, listed) => {
    const { store, namesCalled, callsOf } = setup({ [name]: () => ({}), reference: () => buildReferenceDetail({ id: "r1" }), references: () => [] });
    await store.getState().loadReferences({ state: "ACTIVE" });
    store.setState({ activeReference: buildReferenceDetail({ id: "r1" }) });
    await write(store.getState());
    await Promise.resolve();
    expect(namesCalled().slice(1)).toEqual(listed ? [name, "reference", "references"] : [name, "reference"]);
    expect(callsOf("references").at(-1)).toEqual([{ state: "ACTIVE" }]);
  });

  test("deleting the open reference closes it and reloads the filtered list; a refusal leaves it open", async () => {
    const { store, callsOf } = setup({ deleteReference: () => ({}), references: () => [] });
    await store.getState().loadReferences({ waiting: "true" });
    store.setState({ activeReference: buildReferenceDetail({ id: "r1" }) });
    await store.getState().deleteReference("r1");
    expect(store.getState().activeReference).toBeNull();
    expect(callsOf("references")).toEqual([[{ waiting: "true" }], [{ waiting: "true" }]]);

    const refused = setup({ deleteReference: () => Promise.reject(new ApiError(403, "FORBIDDEN", "Not yours")) });
    const open = buildReferenceDetail({ id: "r1" });
    refused.store.setState({ activeReference: open });
    await expect(refused.store.getState().deleteReference("r1")).rejects.toThrow("Not yours");
    expect(refused.store.getState().activeReference).toBe(open);
  });
});
