import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { AiPolicy, ContactHierarchyNode, ContactSummary, DocumentTemplate, Module } from "../../core/contract/index.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge, SettingsDetailHead, SettingsPageHead, SettingsPanel, SettingsRow, SettingsTile, SettingsTiles } from "../../styles/settings/SettingsKit.js";
import { CompanyContactsSettings } from "./CompanyContactsSettings.js";
import { ContactLevelTree } from "./ContactLevelTree.js";
import { DocumentTemplatesPage } from "./DocumentTemplatesPage.js";
import { PaymentRoutingPage } from "./PaymentRoutingPage.js";
import { ReferencesSettings } from "./ReferencesSettings.js";
import type { WorkGo } from "./workGo.js";

type SubPage = "work/contacts" | "work/templates" | "work/payments" | "work/references";

interface Overview {
  policy: AiPolicy | null;
  modules: Module[];
  levels: ContactHierarchyNode[];
  summary: ContactSummary | null;
  templates: DocumentTemplate[];
  openReferences: number | null;
}

const emptyOverview: Overview = { policy: null, modules: [], levels: [], summary: null, templates: [], openReferences: null };
const CHIPS = 8;
const orNone = <T,>(read: Promise<T>) => read.catch(() => null);
const orEmpty = <T,>(read: Promise<T[]>) => read.catch(() => [] as T[]);

async function readOverview(api: ApiClient): Promise<Overview> {
  const [policy, modules, levels, summary, templates, settings] = await Promise.all([
    orNone(api.aiPolicy()),
    orEmpty(api.modules()),
    orEmpty(api.contactHierarchy()),
    orNone(api.contactSummary()),
    orEmpty(api.templates()),
    orNone(api.settingsOverview()),
  ]);
  return { policy, modules, levels, summary, templates, openReferences: settings?.counts?.openReferences ?? null };
}

/** How this company works, in summary, with its four configuration pages opened in place. */
export function WorkConfigurationPage({ go }: { go: WorkGo }) {
  const [open, setOpen] = useState<SubPage | null>(null);
  // Each read that fails leaves its part empty; a change made on a sub-page is read again.
  const overview = useRead(readOverview, []).data ?? emptyOverview;

  const back = () => setOpen(null);
  if (open === "work/contacts" || open === "work/templates") {
    const contacts = open === "work/contacts";
    return (
      <div className="set-page">
        <SettingsDetailHead
          onBack={back}
          parent="Work configuration"
          title={contacts ? "Company contacts" : "Document templates"}
          sub={contacts ? "The shared directory, its levels, and the additions waiting for approval." : "The documents this company fills in and sends."}
        />
        {contacts ? <CompanyContactsSettings /> : <DocumentTemplatesPage />}
      </div>
    );
  }
  if (open === "work/payments") return <PaymentRoutingPage onBack={back} go={go} />;
  if (open === "work/references") return <ReferencesSettings policy={overview.policy} openReferences={overview.openReferences} onBack={back} />;

  const { policy, modules, levels, summary, templates, openReferences } = overview;
  const pending = summary?.pending ?? 0;
  const ghost = (label: string, page: SubPage) => (
    <button type="button" className="btn-ghost btn-sm" onClick={() => setOpen(page)}>
      {label}
    </button>
  );
  return (
    <div className="set-page">
      <SettingsPageHead
        icon="grid"
        title="Work configuration"
        sub="How this company works: what a unit of work is, where contacts live, what it sends, and which tools are switched on."
      />
      <SettingsTiles>
        <SettingsTile value={openReferences ?? "—"} label="Open references" hint="units of work in flight" icon="hash" />
        <SettingsTile
          value={summary?.company ?? 0}
          label="Company contacts"
          hint={pending > 0 ? `${pending} awaiting approval` : "directory"}
          icon="userCheck"
          tone={pending > 0 ? "warn" : "neutral"}
        />
        <SettingsTile value={templates.length} label="Templates" hint="documents you send" icon="file" />
        <SettingsTile value={`${modules.filter((module) => module.enabled).length} / ${modules.length}`} label="Modules on" hint="tools available here" icon="grid" />
      </SettingsTiles>
      <SettingsPanel
        title="References"
        icon="hash"
        blurb="A reference is the unit of work everything else hangs off — a booking, a project, an order."
        action={ghost("Open references", "work/references")}
      >
        <SettingsRow onClick={() => setOpen("work/references")}>
          <span className="set-row-icon">
            <Icon name="link" size={15} />
          </span>
          <span className="set-row-text">
            <strong>Matching</strong>
            <span className="muted small">Codes Zarim has already seen are matched exactly; AI proposes the rest</span>
          </span>
          {policy?.referenceDetectionEnabled ? <SettingsBadge tone="ok">AI matching on</SettingsBadge> : <SettingsBadge>Codes only</SettingsBadge>}
        </SettingsRow>
        <SettingsRow onClick={() => setOpen("work/references")}>
          <span className="set-row-icon">
            <Icon name="hash" size={15} />
          </span>
          <span className="set-row-text">
            <strong>Reference scheme</strong>
            <span className="muted small">The shape of your own codes, so a new one is recognised the first time</span>
          </span>
          <SettingsBadge tone="warn">Not configured</SettingsBadge>
        </SettingsRow>
      </SettingsPanel>
      <SettingsPanel
        title="Payments"
        icon="receipt"
        blurb="A payment is work with a due date. Zarim checks it and routes it; a person decides and a person marks it paid."
        action={ghost("Payment routing", "work/payments")}
      >
        <SettingsRow onClick={() => setOpen("work/payments")}>
          <span className="set-row-icon">
            <Icon name="briefcase" size={15} />
          </span>
          <span className="set-row-text">
            <strong>Departments and routing</strong>
            <span className="muted small">Who handles supplier payments, client collections and refunds</span>
          </span>
        </SettingsRow>
        <SettingsRow onClick={() => setOpen("work/payments")}>
          <span className="set-row-icon">
            <Icon name="lock" size={15} />
          </span>
          <span className="set-row-text">
            <strong>Approval</strong>
            <span className="muted small">Whether a payment above a figure waits for a signature first</span>
          </span>
        </SettingsRow>
      </SettingsPanel>
      <SettingsPanel
        title="Company contacts"
        icon="userCheck"
        blurb="Zarim does not hardcode a hierarchy. The Owner builds the levels this company actually uses."
        action={ghost("Manage contacts", "work/contacts")}
      >
        {levels.length === 0 ? (
          <p className="muted small">No levels yet. Contacts sit in one flat list until you give the directory a shape.</p>
        ) : (
          <div className="set-tree">
            <ContactLevelTree levels={levels} parentId={null} depth={0} />
          </div>
        )}
        {pending > 0 && (
          <SettingsRow tone="warn" onClick={() => setOpen("work/contacts")}>
            <span className="set-row-icon">
              <Icon name="alert" size={15} />
            </span>
            <span className="set-row-text">
              <strong>{`${pending} waiting for approval`}</strong>
              <span className="muted small">Private contacts stay personal until someone approves them into the directory</span>
            </span>
          </SettingsRow>
        )}
      </SettingsPanel>
      <SettingsPanel
        title="Documents"
        icon="file"
        blurb="Templates the company fills in and sends. A template knows its fields; the person fills them."
        action={ghost("Manage templates", "work/templates")}
      >
        {templates.length === 0 ? (
          <p className="muted small">No template yet.</p>
        ) : (
          <div className="set-chip-row">
            {templates.slice(0, CHIPS).map((template) => (
              <span key={template.id} className="set-chip is-static">
                <Icon name="file" size={12} />
                {template.name}
              </span>
            ))}
            {templates.length > CHIPS && <span className="muted small">{`+${templates.length - CHIPS} more`}</span>}
          </div>
        )}
      </SettingsPanel>
    </div>
  );
}
