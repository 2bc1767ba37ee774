import type { Books } from "../state/books.js";
import type { ContactRecord, World } from "../state/records.js";

// Folding one contact into another: everything that points at the contact that goes (its
// addresses, payments, orders, catalogue items, to-dos waiting on it, its company and level) points
// at the one that stays; what the one that stays already holds is kept. The merged contact stays
// on record as merged, out of every list.

export function mergeContact(world: World, books: Books, from: ContactRecord, into: ContactRecord): void {
  into.emails = [...new Set([...into.emails, ...from.emails])];
  into.company ??= from.company;
  for (const payment of books.payments) if (payment.counterpartyContactId === from.id) payment.counterpartyContactId = into.id;
  for (const order of books.purchaseOrders) if (order.supplierContactId === from.id) order.supplierContactId = into.id;
  for (const item of books.catalogue) if (item.supplierContactId === from.id) item.supplierContactId = into.id;
  for (const todo of world.todos) if (todo.waitingContactId === from.id) todo.waitingContactId = into.id;
  const gone = books.contactDetails.get(from.id);
  const kept = books.contactDetails.get(into.id);
  if (gone && kept) {
    books.contactDetails.set(into.id, {
      ...kept,
      roleTitle: kept.roleTitle ?? gone.roleTitle, phone: kept.phone ?? gone.phone, notes: kept.notes ?? gone.notes,
      hierarchyNodeId: kept.hierarchyNodeId ?? gone.hierarchyNodeId, companyId: kept.companyId ?? gone.companyId,
    });
  }
  from.approval = "MERGED";
}
