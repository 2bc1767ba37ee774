import { Fragment, useState, type ReactNode } from "react";
import type { CompanyWorkspace } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatMoney } from "../../core/money/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { formatDate } from "../../shell/dates.js";
import { useHeadingFocus } from "../../shell/focusMoves.js";
import { openReference } from "../../shell/nav.js";
import { openLink } from "../../shell/openExternalUrl.js";
import { ErrorState, SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { CommercialDetailsPanel } from "./CommercialDetailsPanel.js";
import { roleWord } from "./companyRoles.js";
import {
  actionWords,
  activeJobs,
  activeJobsText,
  companySections,
  docTypeWord,
  isWebAddress,
  overdueText,
  owedText,
  paymentsText,
  presentJoined,
  replyFact,
  type CompanySection,
} from "./companyWorkspaceText.js";

/** Opens a reference in the mail workspace's references screen. */
function openWork(referenceId: string) {
  void openReference(referenceId);
  useManagementStore.getState().setWorkspace("mail");
}

function DetailsLine({ company }: { company: CompanyWorkspace }) {
  const { website } = company;
  const parts: { key: string; part: ReactNode }[] = [];
  if (company.category) parts.push({ key: "category", part: company.category });
  if (company.country) parts.push({ key: "country", part: company.country });
  if (website)
    parts.push({
      key: "website",
      part: isWebAddress(website) ? (
        <button type="button" className="link-button" onClick={() => void openLink(website)}>
          {website}
        </button>
      ) : (
        website
      ),
    });
  if (company.paymentTerms) parts.push({ key: "terms", part: company.paymentTerms });
  if (!parts.length) return <p className="muted">No details recorded yet</p>;
  return (
    <p className="muted">
      {parts.map(({ key, part }, index) => (
        <Fragment key={key}>
          {index > 0 && " · "}
          {part}
        </Fragment>
      ))}
    </p>
  );
}

function Facts({ company, onOpen }: { company: CompanyWorkspace; onOpen: (section: CompanySection) => void }) {
  const jobs = activeJobs(company);
  const owed = company.money.filter((row) => row.openMinor > 0);
  const reply = replyFact(company);
  const heard = company.communication.lastHeardAt;
  if (!jobs && !owed.length && !reply && !heard) return null;
  return (
    <div className="company-facts">
      {jobs > 0 && (
        <button type="button" className="company-fact" onClick={() => onOpen("work")}>
          {activeJobsText(jobs)}
        </button>
      )}
      {owed.map((row) => (
        <button key={`${row.direction}:${row.currency}`} type="button" className="company-fact" onClick={() => onOpen("money")}>
          {owedText(row)}
          {row.overdueMinor > 0 && <em className="company-fact-bad">{overdueText(row)}</em>}
        </button>
      ))}
      {heard && <span className="company-fact is-static">Last heard {formatDate(heard)}</span>}
      {reply && (
        <span className="company-fact is-static" title={reply.title}>
          {reply.text}
        </span>
      )}
    </div>
  );
}

function ContactsSection({ company }: { company: CompanyWorkspace }) {
  return (
    <section className="panel">
      <h2>Contacts</h2>
      {company.contacts.length === 0 ? (
        <p className="muted">Nobody linked yet. Link people from the People tab of the directory — mail from them then lands on this company automatically.</p>
      ) : (
        <ul className="panel-list">
          {company.contacts.map((contact) => (
            <li key={contact.id}>
              <div className="panel-list-main">
                <strong>{contact.displayName}</strong>
                <span className="muted small">{presentJoined([contact.roleTitle, contact.email, contact.phone]) ?? "No details"}</span>
              </div>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

function WorkSection({ company }: { company: CompanyWorkspace }) {
  return (
    <section className="panel">
      <h2>Work</h2>
      <ul className="panel-list">
        {company.references.map((reference) => (
          <li key={reference.id}>
            <div className="panel-list-main">
              <strong>
                {reference.code ? `${reference.code} · ` : ""}
                {reference.title}
              </strong>
            </div>
            <div className="panel-list-side">
              <span className={reference.state === "ACTIVE" ? "status-chip tone-ok" : "status-chip"}>{reference.state.toLowerCase()}</span>
              <button type="button" className="link-button" onClick={() => openWork(reference.id)}>
                Open
              </button>
            </div>
          </li>
        ))}
      </ul>
    </section>
  );
}

function MoneySection({ company }: { company: CompanyWorkspace }) {
  return (
    <section className="panel">
      <h2>Money</h2>
      <p className="muted small">What your own permissions can see.</p>
      <ul className="panel-list">
        {company.money.map((row) => (
          <li key={`${row.direction}:${row.currency}`}>
            <div className="panel-list-main">
              <strong>
                {row.direction === "OUT" ? "We owe them" : "They owe us"} ({row.currency})
              </strong>
              <span className="muted small">{paymentsText(row)}</span>
            </div>
            <div className="panel-list-side">
              <span>{formatMoney(row.openMinor, row.currency)} open</span>
              {row.overdueMinor > 0 && <span className="cashflow-negative">{overdueText(row)}</span>}
            </div>
          </li>
        ))}
      </ul>
    </section>
  );
}

function DocumentsSection({ company }: { company: CompanyWorkspace }) {
  return (
    <section className="panel">
      <h2>Financial documents</h2>
      <ul className="panel-list">
        {company.documents.map((document) => (
          <li key={document.id}>
            <div className="panel-list-main">
              <strong>
                {docTypeWord(document.docType)}
                {document.documentNumber ? ` ${document.documentNumber}` : ""}
              </strong>
              <span className="muted small">{presentJoined([document.issueDate ? formatDate(document.issueDate) : null, document.filename])}</span>
            </div>
            {document.totalMinor !== null && document.currency && <div className="panel-list-side">{formatMoney(document.totalMinor, document.currency)}</div>}
          </li>
        ))}
      </ul>
    </section>
  );
}

function ActivitySection({ company }: { company: CompanyWorkspace }) {
  return (
    <section className="panel">
      <h2>Activity</h2>
      <ul className="panel-list">
        {company.activity.map((entry, index) => (
          <li key={`${entry.at}:${index}`}>
            <div className="panel-list-main">
              <span>
                {actionWords(entry.action)}
                {entry.actorLabel ? ` — ${entry.actorLabel}` : ""}
              </span>
            </div>
            <div className="panel-list-side muted small">{formatDate(entry.at)}</div>
          </li>
        ))}
      </ul>
    </section>
  );
}

/** One company of the directory: who it is, its people, work, money, documents and activity. */
export function CompanyWorkspaceView({ companyId, onBack }: { companyId: string; onBack: () => void }) {
  const read = useRead((api) => api.companyWorkspace(companyId), [companyId]);
  const [chosen, setChosen] = useState<CompanySection>("overview");
  // Opened from a row of the list, which is gone: the page starts at its heading.
  const heading = useHeadingFocus();

  if (read.failed)
    return (
      <div className="company-workspace">
        <ErrorState message={errorText(read.error, "Could not load the company")} onRetry={read.reload} />
      </div>
    );
  const company = read.data;
  if (!company) return <SkeletonList rows={6} />;

  const sections = companySections(company);
  const shown = sections.some((section) => section.key === chosen) ? chosen : "overview";
  return (
    <div className="company-workspace">
      <header className="company-workspace-head">
        <button type="button" className="link-button" onClick={onBack}>
          <Icon name="chevronLeft" size={14} /> Directory
        </button>
        <h1 ref={heading} className="company-workspace-title">
          {company.name}
        </h1>
        <div className="chip-row">
          {company.roles.map((role) => (
            <span key={role} className="status-chip">
              {roleWord(role)}
            </span>
          ))}
          {company.preference === "PREFERRED" && <span className="status-chip tone-ok">Preferred</span>}
          {company.preference === "AVOID" && <span className="status-chip is-overdue">Avoid</span>}
          {company.status === "ARCHIVED" && <span className="status-chip">Archived</span>}
        </div>
        <DetailsLine company={company} />
      </header>
      <Facts company={company} onOpen={setChosen} />
      <nav className="business-tabs" aria-label="Company sections">
        {sections.map((section) => (
          <button
            key={section.key}
            type="button"
            className={section.key === shown ? "business-tab is-active" : "business-tab"}
            aria-pressed={section.key === shown}
            aria-current={section.key === shown ? "page" : undefined}
            onClick={() => setChosen(section.key)}
          >
            {section.label}
          </button>
        ))}
      </nav>
      {shown === "overview" && <CommercialDetailsPanel key={company.id} company={company} />}
      {shown === "contacts" && <ContactsSection company={company} />}
      {shown === "work" && <WorkSection company={company} />}
      {shown === "money" && <MoneySection company={company} />}
      {shown === "documents" && <DocumentsSection company={company} />}
      {shown === "activity" && <ActivitySection company={company} />}
    </div>
  );
}
