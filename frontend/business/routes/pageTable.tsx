import type { ReactNode } from "react";
import { TeamActivitySettings } from "../../work/index.js";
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
import { ApprovalsQueue, CataloguePage, MoneyPage, PurchaseOrdersPage } from "../money/index.js";
import { ClientPortalPage } from "../portal/index.js";
import { BusinessProfilePage } from "../profile/index.js";
import { RegistersPage } from "../registers/index.js";
import { ReportsPage } from "../reports/index.js";
import { WorkConfigurationPage, workGo } from "../workConfig/index.js";
import { TeamOversightPage } from "./TeamOversightPage.js";
import { ScreenToCome } from "../../shell/ScreenToCome.js";
import { RulesPage } from "../../settings/index.js";
import { PageToCome } from "./PageToCome.js";
import type { SectionTab } from "./BusinessSection.js";

// Which page each navigation key, and else each module, opens. Pages that this build does not
// have yet hold their place under their own title.

/** A titled page with tabs, or a page that stands alone without the section frame. */
export type PageDefinition = { title: string; tabs: readonly SectionTab[] } | { alone: () => ReactNode };

const tab = (key: string, label: string, content: SectionTab["content"]): SectionTab => ({ key, label, content });
const toCome = (key: string, label: string, title = label): SectionTab => tab(key, label, () => <ScreenToCome title={title} />);
// People are put into departments on the areas page of Operations.
const assignPeople = () => useBusinessNavStore.getState().openModuleTab("operations", "areas");
const aloneToCome = (title: string): PageDefinition => ({ alone: () => <PageToCome title={title} /> });

export const entryPages: ReadonlyMap<string, PageDefinition> = new Map<string, PageDefinition>([
  ["organization.departments", { title: "Departments", tabs: [toCome("structure", "Structure"), tab("routing", "Routing & access", () => <RoutingDepartmentsPage />)] }],
  ["organization.structure", aloneToCome("Positions")],
]);

export const modulePages: ReadonlyMap<string, PageDefinition> = new Map<string, PageDefinition>([
  [
    "organization",
    {
      title: "Organization",
      tabs: [
        tab("setup", "Setup", (switchTab) => <SetupChecklist onNavigate={(key) => (key === "departments" ? assignPeople() : switchTab(key))} />),
        toCome("company", "Company"),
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
        toCome("employees", "Employees"),
        tab("directory", "Directory", () => <PeopleDirectoryPage />),
        toCome("workload", "Workload"),
        tab("access", "Access", () => <PersonAccessPanel />),
        tab("roles", "Roles", () => <BusinessRolesPage />),
        tab("resources", "Resources", (switchTab) => <MailboxAccessTab onBack={() => switchTab("directory")} />),
        tab("team", "Team", () => <TeamOversightPage />),
        tab("team-settings", "Team settings", () => <TeamActivitySettings />),
      ],
    },
  ],
  ["oversight", { title: "Team oversight", tabs: [tab("team", "Team", () => <TeamOversightPage />)] }],
  ["crm", { alone: () => <DirectoryPage tab="companies" /> }],
  ["suppliers", { alone: () => <DirectoryPage tab="suppliers" /> }],
  [
    "operations",
    {
      title: "Operations",
      tabs: [toCome("work", "Work in progress"), toCome("records", "Records"), tab("areas", "Areas", () => <AreasPage />)],
    },
  ],
  ["finance", { alone: () => <MoneyPage /> }],
  ["approvals", { alone: () => <ApprovalsQueue /> }],
  ["custom_objects", aloneToCome("Record types")],
  ["audit", { alone: () => <AuditTrailPage /> }],
  ["projects", { title: "Projects", tabs: [toCome("list", "Projects")] }],
  [
    "sales",
    {
      title: "Sales",
      tabs: [toCome("quotes", "Quotes"), toCome("bookings", "Bookings"), toCome("contracts", "Contracts"), toCome("proformas", "Proformas")],
    },
  ],
  ["reports", { title: "Reports", tabs: [tab("library", "Reports", () => <ReportsPage />)] }],
  ["catalogue", { title: "Products & Services", tabs: [tab("items", "Catalogue", () => <CataloguePage />)] }],
  ["purchasing", { title: "Purchasing", tabs: [tab("orders", "Purchase orders", () => <PurchaseOrdersPage />)] }],
  ["integrations", { title: "Business integrations", tabs: [toCome("connected", "Connected")] }],
  ["automations", { title: "Automations", tabs: [tab("rules", "Rules", () => <RulesPage />)] }],
  ["documents", { title: "Documents", tabs: [tab("library", "Library", () => <DocumentsView />), toCome("signatures", "Signatures")] }],
  [
    "settings",
    {
      title: "Business configuration",
      tabs: [
        tab("modules", "Modules", () => <ModuleSettingsPage />),
        toCome("objects", "Record types"),
        tab("work", "Work", () => <WorkConfigurationPage go={workGo} />),
        toCome("imports", "Imports"),
      ],
    },
  ],
]);
