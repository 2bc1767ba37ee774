import type { FieldDefinition, ObjectType, RecordActivityEntry, RelatedLink } from "../../../core/contract/index.js";
import type { IconName } from "../../../styles/icons/iconSet.js";
import { fieldValueText, statusLabel } from "../fieldText.js";

// The words and groupings of one record's page: its source, what is linked to it, its history.

const trustLabels = new Map<string, string>([
  ["AI_SUGGESTED", "AI suggested"],
  ["IMPORTED", "Imported"],
  ["CUSTOMER_CONFIRMED", "Customer confirmed"],
  ["SUPPLIER_CONFIRMED", "Supplier confirmed"],
  ["SYSTEM_CALCULATED", "System calculated"],
]);

export const trustLabel = (trust: string): string => trustLabels.get(trust) ?? "Human verified";

const linkKinds = new Map<string, { icon: IconName; heading: string }>([
  ["RECORD", { icon: "list", heading: "Records" }],
  ["REFERENCE", { icon: "hash", heading: "References" }],
  ["EMAIL", { icon: "mail", heading: "Emails" }],
  ["THREAD", { icon: "mail", heading: "Threads" }],
  ["FILE", { icon: "file", heading: "Files" }],
  ["CONTACT", { icon: "userCheck", heading: "Contacts" }],
  ["TODO", { icon: "checkSquare", heading: "Tasks" }],
  ["REQUEST", { icon: "bell", heading: "Requests" }],
  ["FINANCIAL_DOCUMENT", { icon: "receipt", heading: "Financial documents" }],
  ["PAYMENT_REQUEST", { icon: "euro", heading: "Payment requests" }],
  ["MEMBERSHIP", { icon: "users", heading: "People" }],
]);

export interface LinkGroup {
  kind: string;
  icon: IconName;
  heading: string;
  links: RelatedLink[];
}

/** The linked items by kind, each kind where it first occurs. */
export function linkGroups(related: readonly RelatedLink[]): LinkGroup[] {
  const groups = new Map<string, LinkGroup>();
  for (const link of related) {
    let group = groups.get(link.kind);
    if (!group) {
      const known = linkKinds.get(link.kind);
      group = { kind: link.kind, icon: known?.icon ?? "link", heading: known?.heading ?? link.kind, links: [] };
      groups.set(link.kind, group);
    }
    group.links.push(link);
  }
  return [...groups.values()];
}

const actionHeadings = new Map<string, string>([
  ["management.record.created", "Created"],
  ["management.record.updated", "Changed"],
  ["management.record.linked", "Linked to something"],
  ["management.record.unlinked", "Unlinked"],
  ["management.record.deleted", "Deleted"],
]);

export const activityHeading = (action: string): string => actionHeadings.get(action) ?? action;

export interface ChangeLine {
  name: string;
  /** The value before, when there was one. */
  before: string | null;
  after: string;
}

/** A change written as `{ from, to }` rather than as the values before and after. */
function fromTo(value: unknown): { from: unknown; to: unknown } | null {
  if (typeof value !== "object" || value === null || Array.isArray(value) || !Object.hasOwn(value, "to")) return null;
  const keys = Object.keys(value);
  if (!keys.every((key) => key === "from" || key === "to")) return null;
  const change = value as { from?: unknown; to: unknown };
  return { from: change.from ?? null, to: change.to };
}

/** When an entry happened: its `at`, else the moment it was recorded. */
export const activityMoment = (entry: Pick<RecordActivityEntry, "at" | "createdAt">): string => entry.at ?? entry.createdAt;

/**
 * The attributes an entry changed, without the whole data map; without `newValue`, its `detail`
 * holds them, each as its new value or as `{ from, to }`. Values read as on the record, a status
 * by its label in `type`.
 */
export function changeLines(entry: Partial<Pick<RecordActivityEntry, "previousValue" | "newValue" | "detail">>, type?: ObjectType): ChangeLine[] {
  const changed = entry.newValue ?? entry.detail;
  if (!changed) return [];
  return Object.entries(changed)
    .filter(([name]) => name !== "data")
    .map(([name, value]) => {
      const text = (shown: unknown) => (name === "status" && typeof shown === "string" ? statusLabel(type, shown) : (fieldValueText(shown) ?? "—"));
      const change = fromTo(value);
      const previous = change ? change.from : entry.previousValue && Object.hasOwn(entry.previousValue, name) ? entry.previousValue[name] : null;
      return { name, before: previous === null || previous === undefined ? null : text(previous), after: text(change ? change.to : value) };
    });
}

/** What a relation field points at now: the linked record in the field's role. */
export function relationLabel(field: FieldDefinition, related: readonly RelatedLink[]): string | null {
  const role = typeof field.config.role === "string" ? field.config.role : field.key;
  return related.find((link) => link.kind === "RECORD" && link.role === role)?.label ?? null;
}
