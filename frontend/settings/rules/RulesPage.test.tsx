import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { RulesPage } from "./RulesPage.js";

// The smart rules against the stand-in's demo workspace, signed in as its Owner. The seed holds
// "Tag customs holds" (active, with runs) and then "POD requests become to-dos" (paused).

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const settled = () => answered(rig, "the stand-in's answers");
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const names = () => [...document.querySelectorAll(".rule-list .rule-title strong")].map((n) => n.textContent);
const rule = (name: string) => within(screen.getByText(name, { selector: ".rule-title strong" }).closest("li") as HTMLElement);

async function mount() {
  render(<RulesPage />);
  await settled();
}

function addThirdRule() {
  const [first] = books().rules;
  if (!first) throw new Error("no seeded rule");
  books().rules.push({ ...first, id: crypto.randomUUID(), name: "Third rule", enabled: false, position: 2 });
}

describe("the list", () => {
  test("Up on the second of three sends the whole order with it first, and the new order stays after a reload", async () => {
    addThirdRule();
    await mount();
    const ids = books().rules.map((r) => r.id);
    expect(names()).toEqual(["Tag customs holds", "POD requests become to-dos", "Third rule"]);
    expect(rule("Tag customs holds").queryByRole("button", { name: "Up" })).toBeNull();
    expect(rule("Third rule").queryByRole("button", { name: "Down" })).toBeNull();
    fireEvent.click(rule("POD requests become to-dos").getByRole("button", { name: "Up" }));
    await settled();
    expect(rig.callsOf("reorderRules")).toEqual([[[ids[1], ids[0], ids[2]]]]);
    expect(names()).toEqual(["POD requests become to-dos", "Tag customs holds", "Third rule"]);
    cleanup();
    await mount();
    expect(names()).toEqual(["POD requests become to-dos", "Tag customs holds", "Third rule"]);
  });

  test("Pause and Activate switch a rule and the pill follows the server", async () => {
    await mount();
    expect(rule("Tag customs holds").getByText("Active").className).toBe("pill on");
    fireEvent.click(rule("Tag customs holds").getByRole("button", { name: "Pause" }));
    await settled();
    expect(rule("Tag customs holds").getByText("Paused").className).toBe("pill");
    expect(books().rules[0]?.enabled).toBe(false);
  });

  test("a test shows under its own rule only, at most 8 hits with one evidence line each", async () => {
    const first = books().rules[0];
    if (!first) throw new Error("no seeded rule");
    first.mailboxId = null;
    first.conditions = { keywords: ["a", "e"], fields: ["subject", "body"], requireAll: false };
    await mount();
    fireEvent.click(rule("Tag customs holds").getByRole("button", { name: "Test" }));
    await settled();
    const summary = document.querySelector(".rule-test > p")?.textContent ?? "";
    expect(summary).toMatch(/^Over the last 30 days: [\d,]+ messages scanned, \d+ would have matched\. Nothing was changed\.$/);
    const hits = document.querySelectorAll(".rule-test .rule-hits > li");
    expect(hits.length).toBeLessThanOrEqual(8);
    expect(hits.length).toBeGreaterThan(0);
    for (const hit of hits) expect(hit.querySelectorAll(".rule-evidence")).toHaveLength(1);
    expect(rule("POD requests become to-dos").queryByText(/Over the last/)).toBeNull();
    expect(rig.callsOf("rules")).toHaveLength(1);
  });

  test("a Member sees the rules with their counts, but no actions, editor or runs, and the runs are not read", async () => {
    const bootstrap = useSessionStore.getState().bootstrap;
    if (!bootstrap?.activeWorkspace) throw new Error("no session");
    useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role: "MEMBER" } } });
    await mount();
    expect(names()).toHaveLength(2);
    expect(rule("Tag customs holds").getByText(/applied/)).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Edit" })).toBeNull();
    expect(screen.queryByText("New rule")).toBeNull();
    expect(screen.queryByText("Waiting for review")).toBeNull();
    expect(rig.callsOf("ruleRuns")).toEqual([]);
  });
});

describe("the editor", () => {
  const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
  const enter = (label: string, value: string) => {
    type(label, value);
    fireEvent.keyDown(screen.getByLabelText(label), { key: "Enter" });
  };

  test("a form with nothing to do is refused beside its button, where the user acted, and sends nothing", async () => {
    await mount();
    type("Name", "Empty");
    enter("Keywords", "invoice");
    fireEvent.click(button("Create rule"));
    const refusal = await screen.findByText("Give the rule something to do: a tag, a TODO or a checklist");
    expect(refusal.nextElementSibling?.contains(button("Create rule"))).toBe(true);
    expect(screen.getAllByRole("alert")).toEqual([refusal]);
    expect(rig.callsOf("createRule")).toEqual([]);
  });

  test("a rule without a keyword is refused and sends nothing", async () => {
    await mount();
    type("Name", "Everything");
    enter("Tag the message", "Finance");
    fireEvent.click(button("Create rule"));
    expect(await screen.findByText("Give the rule a keyword to look for")).toBeTruthy();
    expect(rig.callsOf("createRule")).toEqual([]);
  });

  test("a keyword and a tag typed without Enter count when the rule is saved, and show as chips", async () => {
    await mount();
    type("Name", "Customs");
    enter("Keywords", "hold");
    type("Keywords", " customs ");
    type("Tag the message", "Customs");
    fireEvent.click(button("Create rule"));
    await settled();
    expect(rig.callsOf("createRule")[0]?.[0]).toMatchObject({ conditions: { keywords: ["hold", "customs"] }, actions: [{ type: "tag", labels: ["Customs"] }] });
    expect(books().rules.find((r) => r.name === "Customs")?.conditions.keywords).toEqual(["hold", "customs"]);
    expect(button("Remove customs")).toBeTruthy();
    expect((screen.getByLabelText("Keywords") as HTMLInputElement).value).toBe("");
  });

  test("a saved new rule is created paused, and the editor turns to editing it with its test button", async () => {
    await mount();
    type("Name", " Invoices ");
    enter("Keywords", "invoice");
    enter("Keywords", "invoice");
    enter("Tag the message", "Finance");
    fireEvent.click(button("Add a task"));
    type("Task 1 days", "1a2");
    expect((screen.getByLabelText("Task 1 days") as HTMLInputElement).value).toBe("12");
    fireEvent.click(button("Create rule"));
    await settled();
    expect(rig.callsOf("createRule")).toEqual([
      [{ name: "Invoices", mailboxId: null, conditions: { keywords: ["invoice"], fields: ["subject"], requireAll: false }, actions: [{ type: "tag", labels: ["Finance"] }], mode: "SAFE", useAiMatching: false, enabled: false }],
    ]);
    expect(screen.getByRole("heading", { name: "Edit rule" })).toBeTruthy();
    expect(names()).toContain("Invoices");
    fireEvent.click(button("Test against the last 30 days"));
    await settled();
    expect(rule("Invoices").getByText(/Over the last 30 days/)).toBeTruthy();
    fireEvent.click(button("New rule"));
    expect(screen.getByRole("heading", { name: "New rule" })).toBeTruthy();
    expect(screen.queryByText(/Over the last 30 days/)).toBeNull();
  });

  test("Edit loads the rule; saving sends an update and keeps editing it", async () => {
    await mount();
    fireEvent.click(rule("POD requests become to-dos").getByRole("button", { name: "Edit" }));
    expect((screen.getByLabelText("Create a TODO") as HTMLInputElement).value).toBe("Send the POD");
    type("Create a TODO", "Send the proof");
    fireEvent.click(button("Save changes"));
    await settled();
    const pod = books().rules.find((r) => r.name === "POD requests become to-dos");
    expect(rig.callsOf("updateRule")[0]?.[0]).toBe(pod?.id);
    expect(pod).toMatchObject({ version: 2, useAiMatching: true, enabled: false, actions: [{ type: "todo", title: "Send the proof" }] });
    expect(screen.getByRole("heading", { name: "Edit rule" })).toBeTruthy();
  });

  test.each([
    { deleted: "POD requests become to-dos", editor: "New rule", name: "" },
    { deleted: "Tag customs holds", editor: "Edit rule", name: "POD requests become to-dos" },
  ])("deleting $deleted while the POD rule is edited leaves the editor on $editor", async ({ deleted, editor, name }) => {
    await mount();
    fireEvent.click(rule("POD requests become to-dos").getByRole("button", { name: "Edit" }));
    fireEvent.click(rule(deleted).getByRole("button", { name: "Delete" }));
    await settled();
    expect(names()).not.toContain(deleted);
    expect(screen.getByRole("heading", { name: editor })).toBeTruthy();
    expect((screen.getByLabelText("Name") as HTMLInputElement).value).toBe(name);
  });
});

test("Apply on a waiting run decides it and the tables follow the server", async () => {
  await mount();
  const waiting = screen.getByText("Waiting for review").closest("section") as HTMLElement;
  const before = within(waiting).getAllByRole("button", { name: "Apply" }).length;
  fireEvent.click(within(waiting).getAllByRole("button", { name: "Apply" })[0] as HTMLButtonElement);
  await settled();
  const after = within(screen.getByText("Waiting for review").closest("section") as HTMLElement).queryAllByRole("button", { name: "Apply" }).length;
  expect(after).toBe(before - 1);
  expect(rig.callsOf("ruleRuns")).toHaveLength(2);
});

test("rules that could not be read say so, never that there are none", async () => {
  rig.harness.standin.controls.addFault({ op: "rules", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The service stumbled" }, times: 1 });
  await mount();
  expect(screen.getByRole("alert").textContent).toMatch(/^The service stumbled/);
  expect(screen.queryByText("No rules yet.")).toBeNull();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await settled();
  expect(screen.queryByRole("alert")).toBeNull();
});
