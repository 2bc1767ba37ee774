import type * as C from "../../contract/index.js";
import { op } from "../operation.js";

type Id = string;
const CONTACTS = ["contacts"];

export const contactOperations = {
  contacts: op<(filter?: { search?: string; visibility?: string }) => Promise<C.Contact[]>>({
    method: "GET",
    path: "/v1/contacts",
    query: { rule: "B" },
  }),
  createContact: op<(contact: C.SaveContactRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/contacts",
    bodyRecord: true,
    invalidates: CONTACTS,
  }),
  updateContact: op<(contactId: Id, contact: C.SaveContactRequest) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/contacts/{contactId}",
    bodyRecord: true,
    invalidates: CONTACTS,
  }),
  deleteContact: op<(contactId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/contacts/{contactId}",
    invalidates: CONTACTS,
  }),
  submitContact: op<(contactId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/contacts/{contactId}/submit",
    invalidates: CONTACTS,
  }),
  suggestPeople: op<
    (q: string) => Promise<{ name: string | null; address: string; company: string | null; messages: number }[]>
  >({ method: "GET", path: "/v1/contacts/suggest", query: { param: "q" } }),
  contactSummary: op<() => Promise<C.ContactSummary>>({
    method: "GET",
    path: "/v1/contacts/summary",
    cache: "contacts:summary",
  }),
  contactHierarchy: op<() => Promise<C.ContactHierarchyNode[]>>({
    method: "GET",
    path: "/v1/contacts/hierarchy",
    cache: "contacts:hierarchy",
  }),
  addContactLevel: op<(name: string, parentId?: Id | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/contacts/hierarchy",
    body: ["name", "parentId"],
    invalidates: CONTACTS,
  }),
  removeContactLevel: op<(nodeId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/contacts/hierarchy/{nodeId}",
    invalidates: CONTACTS,
  }),
  pendingContacts: op<() => Promise<C.PendingContact[]>>({
    method: "GET",
    path: "/v1/contacts/pending",
  }),
  // The contact counts change with every decision.
  decideContact: op<(contactId: Id, approve: boolean, hierarchyNodeId?: Id | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/contacts/pending/{contactId}",
    body: ["approve", "hierarchyNodeId"],
    invalidates: CONTACTS,
  }),
  contactMerges: op<() => Promise<C.ContactMergeProposal[]>>({
    method: "GET",
    path: "/v1/contacts/merges",
  }),
  decideContactMerge: op<(mergeId: Id, accept: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/contacts/merges/{mergeId}",
    body: ["accept"],
    invalidates: CONTACTS,
  }),
};

export const directoryOperations = {
  directoryCompanies: op<(query?: { search?: string; role?: string }) => Promise<C.DirectoryCompany[]>>({
    method: "GET",
    path: "/v1/directory/companies",
    query: { rule: "D", fields: ["search", "role"] },
  }),
  companyWorkspace: op<(companyId: Id) => Promise<C.CompanyWorkspace>>({
    method: "GET",
    path: "/v1/directory/companies/{companyId}/workspace",
  }),
  contactDuplicates: op<
    () => Promise<{ a: { id: Id; name: string }; b: { id: Id; name: string }; reasons: string[] }[]>
  >({ method: "GET", path: "/v1/directory/contacts/duplicates" }),
  mergeContacts: op<(contactId: Id, intoId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/directory/contacts/{contactId}/merge",
    body: ["intoId"],
  }),
  directoryCompany: op<(companyId: Id) => Promise<C.DirectoryCompany>>({
    method: "GET",
    path: "/v1/directory/companies/{companyId}",
  }),
  createDirectoryCompany: op<(company: Record<string, unknown>) => Promise<C.DirectoryCompany>>({
    method: "POST",
    path: "/v1/directory/companies",
    bodyRecord: true,
  }),
  updateDirectoryCompany: op<(companyId: Id, changes: Record<string, unknown>) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/directory/companies/{companyId}",
    bodyRecord: true,
  }),
  setContactCompany: op<(contactId: Id, companyId: Id | null) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/directory/contacts/{contactId}/company",
    body: ["companyId"],
  }),
  directoryLocations: op<(query?: { companyId?: Id; search?: string }) => Promise<C.DirectoryLocation[]>>({
    method: "GET",
    path: "/v1/directory/locations",
    query: { rule: "D", fields: ["companyId", "search"] },
  }),
  createDirectoryLocation: op<(location: Record<string, unknown>) => Promise<unknown>>({
    method: "POST",
    path: "/v1/directory/locations",
    bodyRecord: true,
  }),
  updateDirectoryLocation: op<(locationId: Id, changes: Record<string, unknown>) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/directory/locations/{locationId}",
    bodyRecord: true,
  }),
};
