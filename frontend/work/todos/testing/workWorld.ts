import type { SuggestionRecord, TodoRecord } from "../../../../standin/src/state/records.js";
import { useSessionStore } from "../../../core/session/index.js";
import { demoIds, type StoreRig } from "../../../core/stores/testing/standinStores.js";

// The stand-in's to-dos and suggestions, set directly by the work screens' tests.

export function workWorld(rig: StoreRig) {
  const world = () => rig.harness.standin.state.world;
  const me = () => {
    const id = useSessionStore.getState().bootstrap?.activeWorkspace?.membershipId;
    if (!id) throw new Error("no signed-in membership");
    return id;
  };
  return {
    me,
    /** Replaces every to-do of the organisation; each one is the signed-in member's unless told. */
    setTodos(rows: (Partial<TodoRecord> & { title: string })[]): TodoRecord[] {
      const made = rows.map(
        (row): TodoRecord => ({
          id: crypto.randomUUID(), organizationId: demoIds.organization, detail: null, status: "TODO", referenceId: null, mailboxId: null,
          sourceEmailId: null, assigneeMembershipId: me(), createdByKind: "USER", dueAt: null, followUpAt: null, snoozedUntil: null,
          waitingOn: null, waitingContactId: null, waitingNote: null, completedAt: null, cancelledAt: null,
          createdAt: new Date().toISOString(), ...row,
        }),
      );
      world().todos = made;
      rig.cache.invalidate("todos");
      return made;
    },
    todo(id: string): TodoRecord | undefined {
      return world().todos.find((todo) => todo.id === id);
    },
    /** Replaces the organisation's suggestion queue. */
    setSuggestions(rows: (Partial<SuggestionRecord> & { kind: string })[]): SuggestionRecord[] {
      const made = rows.map(
        (row): SuggestionRecord => ({
          id: crypto.randomUUID(), organizationId: demoIds.organization, state: "PROPOSED", payload: {}, confidence: 0.9, evidence: [],
          sourceEmailId: null, mailboxId: null, referenceId: null, todoId: null, snoozeUntil: null, createdAt: new Date().toISOString(), ...row,
        }),
      );
      world().suggestions = made;
      rig.cache.invalidate("suggestions");
      return made;
    },
  };
}
