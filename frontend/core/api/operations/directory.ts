import { z } from "zod";
import * as C from "../../contract/index.js";
import { op } from "../operation.js";

type Id = string;
const CONTACTS = ["contacts"];
// A contact's own writes also change the directory's duplicate pairs and its companies' contacts.
const CONTACT_RECORDS = ["contacts", "directory/"];

export const contactOperations = {
  contacts: op<(filter?: { search?: string; visibility?: string }) => Promise<C.Contact[]>>({
    method: "GET",
    path: "/v1/contacts",
    query: { rule: "B" },
    answer: z.array(C.Contact),
  }),
  createContact: op<(contact: C.SaveContactRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/contacts",
    bodyRecord: true,
    invalidates: CONTACT_RECORDS,
  }),
  updateContact: op<(contactId: Id, contact: C.SaveContactRequest) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/contacts/{contactId}",
    bodyRecord: true,
    invalidates: CONTACT_RECORDS,
  }),
  deleteContact: op<(contactId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/contacts/{contactId}",
    invalidates: CONTACT_RECORDS,
  }),
  submitContact: op<(contactId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/contacts/{contactId}/submit",
    invalidates: CONTACT_RECORDS,
  }),
  suggestPeople: op<
    (q: string) => Promise<{ name: string | null; address: string; company: string | null; messages: number }[]>
  >({ method: "GET", path: "/v1/contacts/suggest", query: { param: "q" }, answer: z.array(C.SeenPerson) }),
  contactSummary: op<() => Promise<C.ContactSummary>>({
    method: "GET",
    path: "/v1/contacts/summary",
    cache: "contacts:summary",
    answer: C.ContactSummary,
  }),
  contactHierarchy: op<() => Promise<C.ContactHierarchyNode[]>>({
    method: "GET",
    path: "/v1/contacts/hierarchy",
    cache: "contacts:hierarchy",
    answer: z.array(C.ContactHierarchyNode),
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
    answer: z.array(C.PendingContact),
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
    answer: z.array(C.ContactMergeProposal),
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
    answer: z.array(C.DirectoryCompany),
  }),
  companyWorkspace: op<(companyId: Id) => Promise<C.CompanyWorkspace>>({
    method: "GET",
    path: "/v1/directory/companies/{companyId}/workspace",
    answer: C.CompanyWorkspace,
  }),
  contactDuplicates: op<
    () => Promise<{ a: { id: Id; name: string }; b: { id: Id; name: string }; reasons: string[] }[]>
  >({ method: "GET", path: "/v1/directory/contacts/duplicates", answer: z.array(C.ContactDuplicate) }),
  // The contact merged away leaves the contact list and its counts.
  mergeContacts: op<(contactId: Id, intoId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/directory/contacts/{contactId}/merge",
    body: ["intoId"],
    invalidates: CONTACTS,
  }),
  directoryCompany: op<(companyId: Id) => Promise<C.DirectoryCompany>>({
    method: "GET",
    path: "/v1/directory/companies/{companyId}",
    answer: C.DirectoryCompany,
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
    answer: z.array(C.DirectoryLocation),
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
