import { type ReactNode } from "react";
import { loadTeamScreens } from "../../work/index.js";
import { DocumentsView } from "../../documents/index.js";
import { AccessMatrix, PersonAccessPanel } from "../access/index.js";
import { AreasPage } from "../areas/index.js";
import { AuditTrailPage } from "../audit/index.js";
import { DepartmentBuilder, SetupChecklist } from "../departments/index.js";
import { DirectoryPage } from "../directory/index.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { MailboxAccessTab, PeopleDirectoryPage, RoutingDepartmentsPage } from "../people/index.js";
import { BusinessRolesPage } from "../roles/index.js";
import { ModuleSettingsPage } from "../modules/index.js";
import { OperationsWorkPage } from "../operations/index.js";
import { ApprovalsQueue, CataloguePage, MoneyPage, PurchaseOrdersPage } from "../money/index.js";
import { ClientPortalPage } from "../portal/index.js";
import { ImportWizard, ObjectRecordsPage, ObjectsEditor, TypeRecordsTab } from "../records/index.js";
import { BusinessProfilePage } from "../profile/index.js";
import { RegistersPage } from "../registers/index.js";
import { ReportsPage } from "../reports/index.js";
import { TeamPage, WorkloadDirectory } from "../team/index.js";
import { WorkConfigurationPage, workGo } from "../workConfig/index.js";
import { EmploymentPage, OrganizationPage, PositionsPage, StructurePage } from "../structure/index.js";
import { AiSettingsPage, SignaturesPage, StoragePage } from "../../settings/index.js";
import type { SectionTab } from "./BusinessSection.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

const TeamActivitySettings = onFirstUse(() => loadTeamScreens().then((m) => m.TeamActivitySettings));

// Which page each navigation key, and else each module, opens.

/** A titled page with tabs, or a page that stands alone without the section frame. */
export type PageDefinition = { title: string; tabs: readonly SectionTab[] } | { alone: () => ReactNode };

const tab = (key: string, label: string, content: SectionTab["content"]): SectionTab => ({ key, label, content });
// People are put into departments on the areas page of Operations.
const assignPeople = () => useBusinessNavStore.getState().openModuleTab("operations", "areas");

export const entryPages: ReadonlyMap<string, PageDefinition> = new Map<string, PageDefinition>([
  ["organization.departments", { title: "Departments", tabs: [tab("structure", "Structure", () => <StructurePage />), tab("routing", "Routing & access", () => <RoutingDepartmentsPage />)] }],
  ["organization.structure", { alone: () => <PositionsPage /> }],
]);

export const modulePages: ReadonlyMap<string, PageDefinition> = new Map<string, PageDefinition>([
  [
    "organization",
    {
      title: "Organization",
      tabs: [
        tab("setup", "Setup", (switchTab) => <SetupChecklist onNavigate={(key) => (key === "departments" ? assignPeople() : switchTab(key))} />),
        tab("company", "Company", () => <OrganizationPage />),
        tab("business-profile", "Business profile", () => <BusinessProfilePage />),
        tab("structure", "Structure", () => <DepartmentBuilder />),
        tab("access", "Access", () => <AccessMatrix />),
        tab("registers", "Registers", () => <RegistersPage />),
      ],
    },
  ],
  ["portal", { alone: () => <ClientPortalPage /> }],
  [
    "people",
    {
      title: "People",
      tabs: [
        tab("employees", "Employees", () => <EmploymentPage />),
        tab("directory", "Directory", () => <PeopleDirectoryPage />),
        tab("workload", "Workload", () => <WorkloadDirectory />),
        tab("access", "Access", () => <PersonAccessPanel />),
        tab("roles", "Roles", () => <BusinessRolesPage />),
        tab("resources", "Resources", (switchTab) => <MailboxAccessTab onBack={() => switchTab("directory")} />),
        tab("team", "Team", () => <TeamPage />),
        tab("team-settings", "Team settings", () => <TeamActivitySettings />),
      ],
    },
  ],
  ["oversight", { title: "Team oversight", tabs: [tab("team", "Team", () => <TeamPage />)] }],
  ["crm", { alone: () => <DirectoryPage tab="companies" /> }],
  ["suppliers", { alone: () => <DirectoryPage tab="suppliers" /> }],
  [
    "operations",
    {
      title: "Operations",
      tabs: [tab("work", "Work in progress", () => <OperationsWorkPage />), tab("records", "Records", () => <TypeRecordsTab />), tab("areas", "Areas", () => <AreasPage />)],
    },
  ],
  ["finance", { alone: () => <MoneyPage /> }],
  ["approvals", { alone: () => <ApprovalsQueue /> }],
  ["custom_objects", { alone: () => <ObjectsEditor /> }],
  ["audit", { alone: () => <AuditTrailPage /> }],
  ["projects", { title: "Projects", tabs: [tab("list", "Projects", () => <ObjectRecordsPage objectKey="project" />)] }],
  [
    "sales",
    {
      title: "Sales",
      tabs: [
        tab("quotes", "Quotes", () => <ObjectRecordsPage objectKey="quote" />),
        tab("bookings", "Bookings", () => <ObjectRecordsPage objectKey="booking" />),
        tab("contracts", "Contracts", () => <ObjectRecordsPage objectKey="contract" />),
        tab("proformas", "Proformas", () => <ObjectRecordsPage objectKey="proforma" />),
      ],
    },
  ],
  ["reports", { title: "Reports", tabs: [tab("library", "Reports", () => <ReportsPage />)] }],
  ["catalogue", { title: "Products & Services", tabs: [tab("items", "Catalogue", () => <CataloguePage />)] }],
  ["purchasing", { title: "Purchasing", tabs: [tab("orders", "Purchase orders", () => <PurchaseOrdersPage />)] }],
  ["integrations", { title: "Business integrations", tabs: [tab("connected", "Connected", () => <StoragePage section="integrations" />)] }],
  ["automations", { title: "Automations", tabs: [tab("rules", "Rules", () => <AiSettingsPage focus="ai/rules" />)] }],
  ["documents", { title: "Documents", tabs: [tab("library", "Library", () => <DocumentsView />), tab("signatures", "Signatures", () => <SignaturesPage />)] }],
  [
    "settings",
    {
      title: "Business configuration",
      tabs: [
        tab("modules", "Modules", () => <ModuleSettingsPage />),
        tab("objects", "Record types", () => <ObjectsEditor />),
        tab("work", "Work", () => <WorkConfigurationPage go={workGo} />),
        tab("imports", "Imports", () => <ImportWizard />),
      ],
    },
  ],
]);
