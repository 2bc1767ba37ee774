import { randomUUID } from "node:crypto";

import { AddFieldRequest, CreateRecordRequest, DecideReviewRequest, FieldKey, importContentLimit, type JsonMap, LinkKind, RecordLinkInput, SaveViewRequest, UpdateRecordRequest } from "@zarim/frontend/contract";
import { omit } from "@zarim/frontend/contract/fixtures";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import type { Books, ImportRecord } from "../state/books.js";
import { checkRow, layoutOf, proposeMapping, readDelimited, rowsPerStep, statsOf, type RowOutcome, type TargetField } from "../work/importJobs.js";
import { booksOf, byId, memberOf, removeById, requireAdmin } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";

// Business records: object types with their fields, records and their links and activity,
// CSV imports, the review queue, saved views, search, packs of object types and plain tables.

type ObjectTypeRow = Books["objectTypes"][number];
type RecordRow = Books["records"][number];
type JsonValue = z.output<typeof JsonMap>[string];
type Changes = Record<string, JsonValue>;

const key = FieldKey;
const NewObject = z.object({
  key, nameSingular: z.string().trim().min(1).max(80), namePlural: z.string().trim().min(1).max(80), codePrefix: z.string().max(8).nullish(),
  statuses: z.array(z.object({ key: z.string().min(1).max(48), label: z.string().min(1).max(64), colour: z.string().max(24).optional(), terminal: z.boolean().optional() })).max(20).default([]),
});
const ImportBegin = z.object({ objectKey: z.string(), filename: z.string().min(1).max(255), content: z.string().min(1).max(importContentLimit) });
const NewTable = z.object({ name: z.string().trim().min(1).max(120), columns: z.array(z.object({ key, label: z.string().min(1).max(80) }).loose()).min(1).max(50), keyColumns: z.array(z.string()).max(5) });
/** The object types each pack adds. */
const packs: Record<string, [string, string, string, string][]> = {
  logistics: [["shipment", "Shipment", "Shipments", "SHP"], ["vehicle", "Vehicle", "Vehicles", "VEH"]],
  construction: [["site", "Site", "Sites", "SITE"], ["subcontract", "Subcontract", "Subcontracts", "SUB"]],
  professional_services: [["engagement", "Engagement", "Engagements", "ENG"]],
  travel_tour_operator: [["trip", "Trip", "Trips", "TRP"], ["supplier_contract", "Supplier contract", "Supplier contracts", "SC"]],
};

export function recordRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  // A kind of record is named by its own key or, for the built-in kinds, by their system key.
  const typeByKey = (call: ScopedCall, objectKey: string | undefined) => {
    const types = booksOf(state, call).objectTypes;
    return types.find((o) => o.key === objectKey) ?? byId(types, objectKey, "That kind of record", (o) => o.systemKey ?? "");
  };
  const recordOf = (call: ScopedCall) => byId(booksOf(state, call).records, call.request.params.recordId, "That record");
  const typeOf = (books: Books, record: RecordRow) => books.objectTypes.find((o) => o.id === record.objectTypeId);
  const view = (books: Books, record: RecordRow) => {
    const type = typeOf(books, record);
    return { ...record, objectKey: type?.key, objectName: type?.nameSingular };
  };
  const withCounts = (books: Books, type: ObjectTypeRow) => ({ ...type, recordCount: books.records.filter((r) => r.objectTypeId === type.id).length });
  const logActivity = (call: ScopedCall, record: RecordRow, action: string, previousValue: Changes | null, newValue: Changes | null) => {
    const at = state.nowIso();
    record.lastActivityAt = at;
    booksOf(state, call).recordActivity.unshift({ id: randomUUID(), recordId: record.id, action, actorName: memberName(state, call.membership.id), actorKind: "USER", detail: null, createdAt: at, at, previousValue, newValue });
  };
  const linkLabel = (call: ScopedCall, kind: z.output<typeof LinkKind>, id: string) => {
    const books = booksOf(state, call);
    const found: Partial<Record<z.output<typeof LinkKind>, () => string | undefined>> = {
      RECORD: () => books.records.find((r) => r.id === id)?.title,
      REFERENCE: () => state.world.references.find((r) => r.id === id && r.organizationId === call.organization.id)?.title,
      EMAIL: () => state.world.messages.find((m) => m.id === id)?.subject,
      FILE: () => state.world.files.find((f) => f.id === id && f.organizationId === call.organization.id)?.filename,
      CONTACT: () => state.world.contacts.find((c) => c.id === id && c.organizationId === call.organization.id)?.displayName,
      TODO: () => state.world.todos.find((t) => t.id === id && t.organizationId === call.organization.id)?.title,
      PAYMENT_REQUEST: () => books.payments.find((p) => p.id === id)?.title,
      MEMBERSHIP: () => memberName(state, id) ?? undefined,
    };
    const label = (found[kind] ?? (() => id))();
    if (label === undefined) throw notFound("What the link points at");
    return label;
  };
  const addLink = (call: ScopedCall, record: RecordRow, link: z.output<typeof RecordLinkInput>) => {
    const id = randomUUID();
    booksOf(state, call).recordLinks.push({ id, recordId: record.id, kind: link.kind, targetId: link.id, label: linkLabel(call, link.kind, link.id), role: link.role ?? null, createdAt: state.nowIso() });
    return id;
  };
  const checkStatus = (type: ObjectTypeRow, status: string | null | undefined) => {
    if (status && type.statuses.length > 0 && !type.statuses.some((s) => s.key === status)) throw invalid(`${type.nameSingular} has no status ${status}`);
  };
  const codeFor = (type: ObjectTypeRow, number: number) => (type.codePrefix ? `${type.codePrefix}-${String(number).padStart(3, "0")}` : null);
  const nextCode = (books: Books, type: ObjectTypeRow) => codeFor(type, books.records.filter((r) => r.objectTypeId === type.id).length + 1);

  api.scoped("GET", "/v1/management/overview", "managementOverview", (call) => {
    const books = booksOf(state, call);
    return {
      enabled: call.organization.modules.includes("management"), seeded: books.objectTypes.length > 0, permissionLevel: { OWNER: 3, ADMIN: 2, MEMBER: 1 }[call.membership.role],
      defaultCurrency: books.entities.find((e) => e.isDefault)?.currency ?? "EUR", objectTypes: books.objectTypes.map((t) => withCounts(books, t)), modules: [...call.organization.modules],
    };
  });

  api.scoped("GET", "/v1/management/home", "managementHome", (call) => {
    const books = booksOf(state, call);
    const hour = new Date(state.now()).getUTCHours();
    const first = (memberName(state, call.membership.id) ?? "").split(" ")[0];
    const review = books.reviewItems.length;
    const overdue = books.records.filter((r) => r.dueOn !== null && r.dueOn < state.nowIso().slice(0, 10)).length;
    return {
      greeting: `${hour < 12 ? "Good morning" : hour < 18 ? "Good afternoon" : "Good evening"}, ${first}`, attentionCount: review + overdue,
      cards: [
        { key: "review", count: review, label: "To review", detail: review ? "Proposals and duplicates waiting for a decision" : null, target: "review", tone: review ? "info" : "neutral" },
        { key: "overdue", count: overdue, label: "Overdue", detail: null, target: "records", tone: overdue ? "warn" : "neutral" },
      ],
      objects: books.objectTypes.map((t) => ({ id: t.id, key: t.key, namePlural: t.namePlural, icon: t.icon, count: books.records.filter((r) => r.objectTypeId === t.id).length })),
    };
  });

  /** Whether a record belongs to a list that cuts across types; no preset lets every record through. */
  const inPreset = (books: Books, record: RecordRow, preset: string | null, me: string) => {
    switch (preset) {
      case "overdue": {
        const finished = typeOf(books, record)?.statuses.find((s) => s.key === record.status)?.terminal === true;
        return record.dueOn !== null && record.dueOn < state.nowIso().slice(0, 10) && !finished;
      }
      case "mine":
        return record.ownerMembershipId === me;
      case "unowned":
        return record.ownerMembershipId === null;
      case "unlinked":
        return !books.recordLinks.some((l) => l.recordId === record.id || (l.kind === "RECORD" && l.targetId === record.id));
      default:
        return true;
    }
  };

  api.scoped("GET", "/v1/management/records{?object,search,status,role,preset,ownerMembershipId,limit}", "managementRecords", (call) => {
    const books = booksOf(state, call);
    const q = call.query;
    const type = q.get("object") ? typeByKey(call, q.get("object") ?? undefined) : undefined;
    const search = q.get("search")?.toLowerCase() ?? "";
    const role = q.get("role");
    const limit = Math.min(Number(q.get("limit") ?? 200) || 200, 200);
    return books.records
      .filter((r) => !type || r.objectTypeId === type.id)
      .filter((r) => !search || `${r.title} ${r.code ?? ""} ${JSON.stringify(r.data)}`.toLowerCase().includes(search))
      .filter((r) => !role || (Array.isArray(r.data.roles) && r.data.roles.includes(role)))
      .filter((r) => inPreset(books, r, q.get("preset"), call.membership.id))
      .filter((r) => !q.get("status") || r.status === q.get("status"))
      .filter((r) => !q.get("ownerMembershipId") || r.ownerMembershipId === q.get("ownerMembershipId"))
      .sort((a, b) => b.lastActivityAt.localeCompare(a.lastActivityAt))
      .slice(0, limit)
      .map((r) => view(books, r));
  });

  api.scoped("GET", "/v1/management/records/{recordId}", "managementRecord", (call) => {
    const books = booksOf(state, call);
    const record = recordOf(call);
    const type = typeOf(books, record);
    if (!type) throw notFound("That record");
    const links = books.recordLinks.filter((l) => l.recordId === record.id || (l.kind === "RECORD" && l.targetId === record.id));
    const related = links.map((l) => {
      const inbound = l.recordId !== record.id;
      const other = inbound ? books.records.find((r) => r.id === l.recordId) : undefined;
      return { linkId: l.id, kind: l.kind as z.output<typeof LinkKind>, id: inbound ? l.recordId : l.targetId, role: l.role, label: other?.title ?? l.label, detail: null, at: l.createdAt };
    });
    const relatedCounts: Record<string, number> = {};
    for (const link of related) relatedCounts[link.kind] = (relatedCounts[link.kind] ?? 0) + 1;
    const payments = books.payments.filter((p) => links.some((l) => l.kind === "PAYMENT_REQUEST" && l.targetId === p.id));
    return {
      ...view(books, record), objectType: withCounts(books, type), related, relatedCounts,
      metrics: {
        projects: relatedCounts.RECORD ?? 0, emails: relatedCounts.EMAIL ?? 0, files: relatedCounts.FILE ?? 0, payments: payments.length,
        spendMinor: payments.filter((p) => p.direction === "OUT").reduce((s, p) => s + p.amountMinor, 0), revenueMinor: payments.filter((p) => p.direction === "IN").reduce((s, p) => s + p.amountMinor, 0),
        outstandingMinor: payments.filter((p) => p.status !== "PAID" && p.status !== "CANCELLED").reduce((s, p) => s + p.amountMinor, 0), currency: record.currency ?? payments[0]?.currency ?? null,
      },
    };
  });

  api.scoped("GET", "/v1/management/records/{recordId}/activity", "managementActivity", (call) => {
    const record = recordOf(call);
    return booksOf(state, call).recordActivity.filter((a) => a.recordId === record.id).map(({ recordId: _r, ...entry }) => entry);
  });

  api.scoped("POST", "/v1/management/records", "managementCreateRecord", (call) => {
    const request = bodyOf(CreateRecordRequest, call.body);
    const books = booksOf(state, call);
    const type = request.objectTypeId ? byId(books.objectTypes, request.objectTypeId, "That kind of record") : request.objectKey ? typeByKey(call, request.objectKey) : undefined;
    if (!type) throw invalid("Name the kind of record");
    checkStatus(type, request.status);
    if (request.ownerMembershipId) memberOf(state, call, request.ownerMembershipId);
    const now = state.nowIso();
    const record: RecordRow = {
      id: randomUUID(), objectTypeId: type.id, code: nextCode(books, type), title: request.title, status: request.status ?? type.defaultStatus, ownerMembershipId: request.ownerMembershipId ?? null,
      ownerName: memberName(state, request.ownerMembershipId ?? null), startsOn: request.startsOn ?? null, endsOn: request.endsOn ?? null, dueOn: request.dueOn ?? null,
      amountMinor: request.amountMinor ?? null, currency: request.currency ?? null, data: request.data ?? {}, trust: request.trust ?? "HUMAN_VERIFIED", lastActivityAt: now, createdAt: now,
    };
    books.records.push(record);
    for (const link of request.links ?? []) addLink(call, record, link);
    logActivity(call, record, "management.record.created", null, { title: record.title });
    return view(books, record);
  });

  api.scoped("PATCH", "/v1/management/records/{recordId}", "managementUpdateRecord", (call) => {
    const books = booksOf(state, call);
    const record = recordOf(call);
    const request = bodyOf(UpdateRecordRequest, call.body);
    const { archived, data } = request;
    const changes = omit(request, "archived", "areaId", "data");
    const type = typeOf(books, record);
    if (type) checkStatus(type, changes.status);
    if (changes.ownerMembershipId) memberOf(state, call, changes.ownerMembershipId);
    const previous: Changes = {};
    const next: Changes = {};
    const note = (name: string, before: JsonValue | undefined, after: JsonValue) => {
      if (JSON.stringify(before ?? null) === JSON.stringify(after)) return false;
      previous[name] = before ?? null;
      next[name] = after;
      return true;
    };
    for (const [field, value] of Object.entries(changes)) {
      if (value === undefined) continue;
      note(field, record[field as keyof RecordRow] as JsonValue, value);
      Object.assign(record, { [field]: value });
    }
    if (changes.ownerMembershipId !== undefined) record.ownerName = memberName(state, record.ownerMembershipId);
    if (archived && type) record.status = type.statuses.find((s) => s.terminal)?.key ?? record.status;
    // A data map is merged key by key; a relation field's value becomes a link to that record.
    for (const [fieldKey, value] of Object.entries(data ?? {})) {
      const field = type?.fields?.find((f) => f.key === fieldKey);
      if (field?.kind === "RELATION") {
        const role = typeof field.config.role === "string" ? field.config.role : field.key;
        const before = books.recordLinks.find((l) => l.recordId === record.id && l.kind === "RECORD" && l.role === role);
        books.recordLinks = books.recordLinks.filter((l) => l !== before);
        if (typeof value === "string" && value) addLink(call, record, { kind: "RECORD", id: value, role });
        const target = typeof value === "string" ? books.records.find((r) => r.id === value)?.title ?? value : null;
        note(fieldKey, before?.label, target);
      } else note(fieldKey, record.data[fieldKey], value);
      record.data[fieldKey] = value;
    }
    // An edited record is vouched for by whoever edited it.
    // A change that changes nothing leaves no entry in the history.
    if (Object.keys(next).length === 0) return;
    if (record.trust === "IMPORTED" && request.trust === undefined) record.trust = "HUMAN_VERIFIED";
    logActivity(call, record, "management.record.updated", previous, next);
  });

  api.scoped("DELETE", "/v1/management/records/{recordId}", "managementDeleteRecord", (call) => {
    const books = booksOf(state, call);
    const record = removeById(books.records, call.request.params.recordId, "That record");
    books.recordLinks = books.recordLinks.filter((l) => l.recordId !== record.id && !(l.kind === "RECORD" && l.targetId === record.id));
  });

  api.scoped("POST", "/v1/management/records/{recordId}/links", "managementLink", (call) => {
    const record = recordOf(call);
    const link = bodyOf(RecordLinkInput, call.body);
    if (link.kind === "RECORD" && link.id === record.id) throw invalid("A record cannot link to itself");
    const linkId = addLink(call, record, link);
    logActivity(call, record, "management.record.linked", null, { kind: link.kind, id: link.id });
    return { linkId };
  });

  api.scoped("DELETE", "/v1/management/records/{recordId}/links/{linkId}", "managementUnlink", (call) => {
    const record = recordOf(call);
    const books = booksOf(state, call);
    const link = byId(books.recordLinks.filter((l) => l.recordId === record.id || l.targetId === record.id), call.request.params.linkId, "That link");
    books.recordLinks = books.recordLinks.filter((l) => l !== link);
  });

  api.scoped("GET", "/v1/management/links/{kind}/{targetId}", "managementLinksFor", (call) => {
    const kind = LinkKind.safeParse(call.request.params.kind?.toUpperCase());
    if (!kind.success) throw invalid("That kind of link is not known");
    const books = booksOf(state, call);
    const ids = new Set(books.recordLinks.filter((l) => l.kind === kind.data && l.targetId === call.request.params.targetId).map((l) => l.recordId));
    return books.records.filter((r) => ids.has(r.id)).map((r) => view(books, r));
  });

  api.scoped("POST", "/v1/management/objects", "managementCreateObject", (call) => {
    requireAdmin(call);
    const request = bodyOf(NewObject, call.body);
    const books = booksOf(state, call);
    if (books.objectTypes.some((o) => o.key === request.key)) throw new Refusal(409, "OBJECT_EXISTS", "A kind of record with that key exists already");
    const id = randomUUID();
    books.objectTypes.push({
      id, key: request.key, systemKey: null, nameSingular: request.nameSingular, namePlural: request.namePlural, icon: null, colour: null, codePrefix: request.codePrefix ?? null,
      statuses: request.statuses, defaultStatus: request.statuses[0]?.key ?? null, enabled: true, position: books.objectTypes.length, fields: [],
    });
    return { id };
  });

  api.scoped("POST", "/v1/management/objects/{objectKey}/fields", "managementAddField", (call) => {
    requireAdmin(call);
    const type = typeByKey(call, call.request.params.objectKey);
    const request = bodyOf(AddFieldRequest, call.body);
    const fields = (type.fields ??= []);
    if (fields.some((f) => f.key === request.key)) throw new Refusal(409, "FIELD_EXISTS", "That kind of record has a field with that key");
    const id = randomUUID();
    const { config, ...field } = request;
    fields.push({ id, ...field, config: config ? { options: config.options } : {}, required: false, uniqueValue: false, position: fields.length, system: false });
    return { id };
  });

  api.scoped("DELETE", "/v1/management/fields/{fieldId}", "managementDeleteField", (call) => {
    requireAdmin(call);
    const type = booksOf(state, call).objectTypes.find((o) => o.fields?.some((f) => f.id === call.request.params.fieldId));
    const field = type?.fields?.find((f) => f.id === call.request.params.fieldId);
    if (!type || !field) throw notFound("That field");
    if (field.system) throw new Refusal(409, "SYSTEM_FIELD", "That field belongs to the service and cannot be removed");
    type.fields = type.fields?.filter((f) => f !== field);
  });

  api.scoped("GET", "/v1/management/dashboard{?from,to}", "managementDashboard", (call) => {
    const books = booksOf(state, call);
    const from = call.query.get("from") ?? `${state.nowIso().slice(0, 7)}-01`;
    const to = call.query.get("to") ?? state.nowIso().slice(0, 10);
    if (from > to) throw invalid("from must not be after to");
    const inPeriod = books.records.filter((r) => r.createdAt.slice(0, 10) >= from && r.createdAt.slice(0, 10) <= to);
    return {
      from, to, created: inPeriod.length,
      byObject: books.objectTypes.map((t) => ({ key: t.key, namePlural: t.namePlural, total: books.records.filter((r) => r.objectTypeId === t.id).length, created: inPeriod.filter((r) => r.objectTypeId === t.id).length })),
      reviewWaiting: books.reviewItems.length,
    };
  });

  // What a job has checked so far, and the layouts remembered under a name, per organisation.
  const checks = new WeakMap<ImportRecord, { outcomes: RowOutcome[]; seen: Set<string>; existing: Map<string, Record<string, unknown>> }>();
  const layouts = new WeakMap<Books, Map<string, { name: string; mapping: Record<string, string> }>>();
  const layoutsOf = (books: Books) => layouts.get(books) ?? layouts.set(books, new Map()).get(books) ?? new Map();
  const targetsOf = (type: ObjectTypeRow): TargetField[] => [{ key: "title", label: "Name", kind: "TITLE" }, ...(type.fields ?? []).filter((f) => f.kind !== "RELATION").map((f) => ({ key: f.key, label: f.label, kind: f.kind }))];

  const readSheet = (content: string) => {
    try {
      return readDelimited(content);
    } catch {
      throw invalid("That file could not be read as a spreadsheet: a quote is left open or a line breaks the layout");
    }
  };

  api.scoped("POST", "/v1/management/imports", "managementImportBegin", (call) => {
    const request = bodyOf(ImportBegin, call.body);
    const books = booksOf(state, call);
    const type = typeByKey(call, request.objectKey);
    const { columns, rows } = readSheet(request.content);
    if (columns.length === 0 || rows.length === 0) throw invalid("The file holds no rows under a header");
    const targets = targetsOf(type);
    const known = layoutsOf(books).get(`${type.key}:${layoutOf(columns)}`);
    const mapping = known?.mapping ?? proposeMapping(columns, targets);
    const fields = targets.map(({ key, label }) => ({ key, label }));
    const job: ImportRecord = { id: randomUUID(), filename: request.filename, totalCount: rows.length, knownFormat: known !== undefined, profileName: known?.name ?? null, sourceColumns: columns, mapping, fields, processedCount: 0, stats: {}, objectKey: type.key, rows, applied: false };
    books.imports.push(job);
    return omit(job, "objectKey", "rows", "applied");
  }, { bodyLimit: 24_000_000 });

  const importOf = (call: ScopedCall) => byId(booksOf(state, call).imports, call.request.params.importId, "That import");

  api.scoped("PATCH", "/v1/management/imports/{importId}/mapping", "managementImportMapping", (call) => {
    const job = importOf(call);
    const { mapping } = bodyOf(z.object({ mapping: z.record(z.string(), z.string()) }), call.body);
    const unknown = Object.keys(mapping).find((column) => !job.sourceColumns.includes(column));
    if (unknown) throw invalid(`The file has no column ${unknown}`);
    if (Object.values(mapping).some((field) => field !== "" && !job.fields.some((f) => f.key === field))) throw invalid("A column is mapped to a field that does not exist");
    Object.assign(job, { mapping, processedCount: 0, stats: {} });
    checks.delete(job);
  });

  api.scoped("POST", "/v1/management/imports/{importId}/process", "managementImportProcess", (call) => {
    const job = importOf(call);
    const books = booksOf(state, call);
    const type = typeByKey(call, job.objectKey);
    let check = checks.get(job);
    if (!check) {
      const existing = new Map(books.records.filter((r) => r.objectTypeId === type.id).map((r) => [r.title.toLowerCase(), r.data]));
      check = { outcomes: [], seen: new Set(), existing };
      checks.set(job, check);
    }
    const targets = targetsOf(type);
    for (const row of job.rows.slice(check.outcomes.length, check.outcomes.length + rowsPerStep)) check.outcomes.push(checkRow(row, job.mapping, targets, check.existing, check.seen));
    job.processedCount = check.outcomes.length;
    job.stats = statsOf(check.outcomes);
    return { processed: job.processedCount, stats: job.stats, done: job.processedCount >= job.rows.length };
  });

  api.scoped("GET", "/v1/management/imports/{importId}/rows", "managementImportRows", (call) => {
    const job = importOf(call);
    // Rows are numbered as in the file, the header being line 1.
    return (checks.get(job)?.outcomes ?? []).map((row, index) => ({ id: randomUUID(), rowNumber: index + 2, ...row }));
  });

  api.scoped("POST", "/v1/management/imports/{importId}/apply", "managementImportApply", (call) => {
    const job = importOf(call);
    if (job.applied) throw new Refusal(409, "IMPORT_APPLIED", "That import was applied already");
    const check = checks.get(job);
    if (!check || check.outcomes.length < job.rows.length) throw new Refusal(409, "IMPORT_NOT_CHECKED", "Check the rows before importing them");
    const { rememberAs } = bodyOf(z.object({ rememberAs: z.string().trim().max(120).nullable().default(null) }), call.body ?? {});
    const books = booksOf(state, call);
    const type = typeByKey(call, job.objectKey);
    const byTitle = new Map(books.records.filter((r) => r.objectTypeId === type.id).map((r) => [r.title.toLowerCase(), r]));
    let created = 0;
    let updated = 0;
    let kept = books.records.filter((r) => r.objectTypeId === type.id).length;
    const now = state.nowIso();
    job.rows.forEach((row, index) => {
      const outcome = check.outcomes[index]?.outcome;
      if (outcome !== "NEW" && outcome !== "UPDATE") return;
      const values = Object.fromEntries(Object.entries(job.mapping).filter(([, key]) => key).map(([column, key]) => [key, row[column] ?? ""]));
      const { title = "", ...data } = values;
      const known = byTitle.get(title.toLowerCase());
      if (known) {
        Object.assign(known.data, Object.fromEntries(Object.entries(data).filter(([, value]) => value !== "")));
        Object.assign(known, { trust: "IMPORTED", lastActivityAt: now });
        updated++;
        return;
      }
      const record: RecordRow = { id: randomUUID(), objectTypeId: type.id, code: codeFor(type, ++kept), title, status: type.defaultStatus, ownerMembershipId: null, ownerName: null, startsOn: null, endsOn: null, dueOn: null, amountMinor: null, currency: null, data, trust: "IMPORTED", lastActivityAt: now, createdAt: now };
      books.records.push(record);
      byTitle.set(title.toLowerCase(), record);
      created++;
    });
    if (rememberAs) layoutsOf(books).set(`${type.key}:${layoutOf(job.sourceColumns)}`, { name: rememberAs, mapping: job.mapping });
    Object.assign(job, { applied: true, profileName: rememberAs });
    return { created, updated };
  });

  api.scoped("GET", "/v1/management/review", "managementReview", (call) => booksOf(state, call).reviewItems);

  api.scoped("POST", "/v1/management/review/{itemId}", "managementDecideReview", (call) => {
    const books = booksOf(state, call);
    const item = removeById(books.reviewItems, call.request.params.itemId, "That review item");
    const { decision, edited } = bodyOf(DecideReviewRequest, call.body);
    const record = books.records.find((r) => r.id === item.recordId);
    if (decision !== "ACCEPT" || !record) return;
    if (item.kind === "DUPLICATE") {
      // The copy is archived and pointed at the original; both rows stay.
      const before = record.status;
      record.status = typeOf(books, record)?.statuses.find((s) => s.terminal)?.key ?? record.status;
      const primary = books.records.find((r) => r.id === item.payload.primaryId);
      if (primary) addLink(call, record, { kind: "RECORD", id: primary.id, role: "duplicate_of" });
      logActivity(call, record, "management.record.updated", { status: before }, { status: record.status });
    } else {
      Object.assign(record.data, edited ?? {});
      record.trust = "HUMAN_VERIFIED";
    }
  });

  api.scoped("POST", "/v1/management/review/scan", "managementScan", (call) => {
    const books = booksOf(state, call);
    let found = 0;
    const seen = new Map<string, RecordRow>();
    for (const record of books.records) {
      const name = `${record.objectTypeId}:${record.title.toLowerCase().replace(/\b(ltd|lda|ab|gmbh|inc)\b|[^a-z0-9]/g, "")}`;
      const primary = seen.get(name);
      if (primary && !books.reviewItems.some((i) => i.recordId === record.id)) {
        books.reviewItems.push({ id: randomUUID(), kind: "DUPLICATE", confidence: 0.9, model: "deterministic", payload: { duplicateTitle: record.title, primaryTitle: primary.title, primaryId: primary.id, reason: "same name" }, recordId: record.id, createdAt: state.nowIso() });
        found++;
      }
      seen.set(name, primary ?? record);
    }
    return { found };
  });

  api.scoped("GET", "/v1/management/objects/{objectKey}/views", "managementViews", (call) => {
    const type = typeByKey(call, call.request.params.objectKey);
    return booksOf(state, call)
      .views.filter((v) => v.objectKey === type.key && (v.scope === "ORGANIZATION" || v.ownerMembershipId === call.membership.id))
      .map(({ objectKey: _o, ownerMembershipId: _m, ...v }) => v);
  });

  api.scoped("POST", "/v1/management/objects/{objectKey}/views", "managementSaveView", (call) => {
    const type = typeByKey(call, call.request.params.objectKey);
    const request = bodyOf(SaveViewRequest, call.body);
    if (request.scope === "ORGANIZATION") requireAdmin(call);
    const id = randomUUID();
    booksOf(state, call).views.push({ id, ...request, objectKey: type.key, ownerMembershipId: call.membership.id });
    return { id };
  });

  api.scoped("DELETE", "/v1/management/views/{viewId}", "managementDeleteView", (call) => {
    const books = booksOf(state, call);
    const saved = byId(books.views, call.request.params.viewId, "That view");
    if (saved.ownerMembershipId !== call.membership.id) requireAdmin(call);
    books.views = books.views.filter((v) => v !== saved);
  });

  api.scoped("GET", "/v1/management/search{?q}", "managementSearch", (call) => {
    const q = (call.query.get("q") ?? "").trim().toLowerCase();
    if (!q) return [];
    const books = booksOf(state, call);
    return books.records.filter((r) => `${r.title} ${r.code ?? ""}`.toLowerCase().includes(q)).slice(0, 20).map((r) => ({ ...view(books, r), objectKey: typeOf(books, r)?.key ?? "" }));
  });

  api.scoped("POST", "/v1/management/packs/{packKey}", "applyPack", (call) => {
    requireAdmin(call);
    const pack = packs[call.request.params.packKey ?? ""];
    if (!pack) throw notFound("That pack");
    const books = booksOf(state, call);
    const added = pack.filter(([objectKey]) => !books.objectTypes.some((o) => o.key === objectKey));
    for (const [objectKey, nameSingular, namePlural, codePrefix] of added) {
      books.objectTypes.push({
        id: randomUUID(), key: objectKey, systemKey: objectKey, nameSingular, namePlural, icon: null, colour: null, codePrefix, enabled: true, position: books.objectTypes.length,
        statuses: [{ key: "open", label: "Open" }, { key: "done", label: "Done", terminal: true }], defaultStatus: "open", fields: [],
      });
    }
    return { added: added.map(([objectKey]) => objectKey) };
  });

  api.scoped("GET", "/v1/tables", "peluTables", (call) => ({ tables: booksOf(state, call).tables.map(({ rows, ...table }) => ({ ...table, rowCount: rows.length })) }));

  api.scoped("POST", "/v1/tables", "createPeluTable", (call) => {
    requireAdmin(call);
    const { name, columns, keyColumns } = bodyOf(NewTable, call.body);
    if (keyColumns.some((k) => !columns.some((c) => c.key === k))) throw invalid("A key column must be one of the columns");
    const id = randomUUID();
    booksOf(state, call).tables.push({ id, name, columns, keyColumns, rows: [] });
    return { id };
  });

  api.scoped("GET", "/v1/tables/{tableId}/rows", "peluTableRows", (call) => ({ rows: byId(booksOf(state, call).tables, call.request.params.tableId, "That table").rows }));
}
