import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { FieldCheckError, type Contact, type ContactVisibility } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { refusalOf, type Refusal } from "../../shell/fieldRefusal.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WindowedRows } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ContactForm } from "./ContactForm.js";
import { blankContactDraft, contactDraftOf, contactProblem, contactRequest, visibilityChips, type ContactDraft } from "./contactDraft.js";
import { usePeopleSuggestions } from "./usePeopleSuggestions.js";

const SHOWN_DUPLICATES = 5;
/** Height of a contact's row, taken until it is drawn. */
const CONTACT_ROW = 64;
const contactKey = (contact: Contact) => contact.id;
const nothing = () => [];

const pillOf = (visibility: ContactVisibility) =>
  visibility === "COMPANY" ? <span className="pill on">company</span> : visibility === "PENDING_APPROVAL" ? <span className="pill">waiting review</span> : <span className="pill muted-pill">private</span>;

/** The people the organisation works with, their duplicates, and the form that makes and edits them. */
export function ContactsView() {
  const administrator = useIsOwnerOrAdmin();
  const [visibility, setVisibility] = useState<ContactVisibility | "all">("all");
  const [search, setSearch] = useState("");
  const [draft, setDraft] = useState<ContactDraft | null>(null);
  const write = useWrite();
  const busy = write.running !== null;
  const suggestions = usePeopleSuggestions();

  // Each list shows as it comes, so the people never wait on the duplicates. The people failing
  // to load is said, never drawn as nobody; the levels and duplicates that fail only go unoffered.
  const people = useRead((api) => {
    const query = { ...(search.trim() ? { search: search.trim() } : {}), ...(visibility !== "all" ? { visibility } : {}) };
    return api.contacts(query);
  }, [visibility]);
  const levels = useRead((api) => api.contactHierarchy().catch(nothing), []).data ?? [];
  const duplicates = useRead((api) => api.contactDuplicates().catch(nothing), []).data ?? [];
  // Why the form's last save did not land, with the fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);

  const close = () => {
    suggestions.clear();
    setRefusal(null);
    setDraft(null);
  };
  const open = (next: ContactDraft) => {
    suggestions.clear();
    setRefusal(null);
    setDraft(next);
  };

  const save = async (form: ContactDraft) => {
    const request = contactRequest(form);
    const problem = contactProblem(form);
    const id = form.id;
    const send = (api: ApiClient) => {
      if (problem) throw new FieldCheckError(problem, "emails");
      return id ? api.updateContact(id, request) : api.createContact(request);
    };
    const saved = await write.run(true, send, { fallback: "Could not save that contact" });
    if (saved.done) close();
    else setRefusal(refusalOf(saved));
  };
  const action = (work: (api: ApiClient) => Promise<unknown>) => void write.run(true, work, { fallback: "That did not work" });
  const merge = (goes: string, stays: string) => action((api) => api.mergeContacts(goes, stays));

  return (
    <div className="work-view">
      <header className="work-head">
        <div>
          <h1>Contacts</h1>
          <p className="muted">The people and companies you work with, built from your own mail. Never enriched from outside data brokers.</p>
        </div>
        <button type="button" className="btn btn-primary" onClick={() => open(blankContactDraft)}>
          <Icon name="plus" /> New contact
        </button>
      </header>
      {!draft && <FailureLine text={write.error} />}
      {people.failed && <FailureLine text={errorText(people.error, "The contacts could not be loaded")} onRetry={people.reload} />}
      {duplicates.length > 0 && (
        <div className="banner banner-info">
          <strong>
            {duplicates.length} possible duplicate{duplicates.length === 1 ? "" : "s"}
          </strong>
          <ul className="duplicate-list">
            {duplicates.slice(0, SHOWN_DUPLICATES).map((pair) => (
              <li key={`${pair.a.id}:${pair.b.id}`}>
                <span>
                  {pair.a.name} and {pair.b.name} — {pair.reasons.join(", ")}
                </span>
                <span className="chip-row">
                  <button type="button" className="link-button" disabled={busy} onClick={() => merge(pair.b.id, pair.a.id)}>
                    Keep {pair.a.name}
                  </button>
                  <button type="button" className="link-button" disabled={busy} onClick={() => merge(pair.a.id, pair.b.id)}>
                    Keep {pair.b.name}
                  </button>
                </span>
              </li>
            ))}
          </ul>
        </div>
      )}
      <form
        className="contact-toolbar"
        role="search"
        onSubmit={(event) => {
          event.preventDefault();
          people.reload();
        }}
      >
        <input type="search" aria-label="Search name, company or address" placeholder="Search name, company or address" value={search} onChange={(event) => setSearch(event.target.value)} />
        <div className="chip-row">
          {visibilityChips(administrator).map((chip) => (
            <button key={chip.key} type="button" className={chip.key === visibility ? "chip on" : "chip"} aria-pressed={chip.key === visibility} onClick={() => setVisibility(chip.key)}>
              {chip.label}
            </button>
          ))}
        </div>
      </form>
      {draft && (
        <ContactForm
          draft={draft}
          onChange={setDraft}
          levels={levels}
          administrator={administrator}
          busy={busy}
          refusal={refusal}
          suggestions={suggestions}
          onSubmit={() => void save(draft)}
          onCancel={close}
        />
      )}
      {people.data ? (
        <ContactList
          contacts={people.data}
          searching={search.trim() !== ""}
          busy={busy}
          onEdit={(contact) => open(contactDraftOf(contact))}
          onShare={(contact) => action((api) => api.submitContact(contact.id))}
          onDelete={(contact) => action((api) => api.deleteContact(contact.id))}
        />
      ) : (
        !people.failed && <SkeletonList rows={4} />
      )}
    </div>
  );
}

interface ContactListProps {
  contacts: readonly Contact[];
  searching: boolean;
  busy: boolean;
  onEdit: (contact: Contact) => void;
  onShare: (contact: Contact) => void;
  onDelete: (contact: Contact) => void;
}

function ContactList({ contacts, searching, busy, onEdit, onShare, onDelete }: ContactListProps) {
  if (contacts.length === 0) return <p className="muted">{searching ? "Nothing matches that." : "No contacts yet. Add the first one."}</p>;
  return (
    <table className="data-table">
      <WindowedRows as="tbody" columns={3} rows={contacts} keyOf={contactKey} estimate={CONTACT_ROW}>
        {(contact, _index, place) => {
          const addresses = contact.emails.map((email) => email.address).join(", ");
          const line = [contact.roleTitle, contact.company].filter(Boolean).join(" · ");
          return (
            <tr key={contact.id} {...place}>
              <td>
                <strong>{contact.displayName}</strong>
                <div className="muted small">{line || "—"}</div>
                {addresses && <div className="muted small">{addresses}</div>}
              </td>
              <td>{pillOf(contact.visibility)}</td>
              <td className="col-right">
                <span className="chip-row">
                  {contact.visibility === "PRIVATE" && contact.mine && (
                    <button type="button" className="link-button" disabled={busy} onClick={() => onShare(contact)}>
                      Share with company
                    </button>
                  )}
                  <button type="button" className="link-button" disabled={busy} onClick={() => onEdit(contact)}>
                    Edit
                  </button>
                  <button type="button" className="link-button danger" disabled={busy} onClick={() => onDelete(contact)}>
                    Delete
                  </button>
                </span>
              </td>
            </tr>
          );
        }}
      </WindowedRows>
    </table>
  );
}
