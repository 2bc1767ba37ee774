import type { Books, ReferenceMerge } from "../state/books.js";
import type { ReferenceRecord, World } from "../state/records.js";

// Folding one reference into another, and undoing it: the source's mail, to-dos and codes move
// to the target and the source is archived; an undo moves back exactly what moved and gives the
// source the state it had. A merged-away reference is in no list while its merge stands.

export function mergeReferences(world: World, books: Books, source: ReferenceRecord, target: ReferenceRecord, mergeId: string): ReferenceMerge {
  const messages = world.messages.filter((m) => m.referenceId === source.id);
  const todos = world.todos.filter((t) => t.referenceId === source.id);
  for (const item of [...messages, ...todos]) item.referenceId = target.id;
  const codes = source.externalIds.splice(0);
  target.externalIds.push(...codes);
  const merge: ReferenceMerge = {
    id: mergeId, sourceReferenceId: source.id, targetReferenceId: target.id, sourceState: source.state, messageIds: messages.map((m) => m.id), todoIds: todos.map((t) => t.id),
    externalIdIds: codes.map((c) => c.id), undone: false,
  };
  source.state = "ARCHIVED";
  books.referenceMerges.push(merge);
  return merge;
}

export function undoMerge(world: World, merge: ReferenceMerge, source: ReferenceRecord): void {
  const moved = new Set([...merge.messageIds, ...merge.todoIds]);
  for (const item of [...world.messages, ...world.todos]) if (item.referenceId === merge.targetReferenceId && moved.has(item.id)) item.referenceId = source.id;
  const target = world.references.find((r) => r.id === merge.targetReferenceId);
  if (target) {
    source.externalIds.push(...target.externalIds.filter((c) => merge.externalIdIds.includes(c.id)));
    target.externalIds = target.externalIds.filter((c) => !merge.externalIdIds.includes(c.id));
  }
  source.state = merge.sourceState;
  merge.undone = true;
}

/** The references folded into another by a merge that stands. */
export function mergedAway(books: Books): Set<string> {
  return new Set(books.referenceMerges.filter((m) => !m.undone).map((m) => m.sourceReferenceId));
}
