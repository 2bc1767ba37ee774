// The client stores of each window: navigation, mail, work, the digest poller and the Business workspace.
export { digestSignatures, useDigestPoller } from "./digestPoller.js";
export type { DigestPoller } from "./digestPoller.js";
export { mailErrorText } from "./mailLoading.js";
export { hasSearchFilter, listKey, listTotal } from "./mailLists.js";
export { useMailStore } from "./mailStore.js";
export type { ComposePrefill, ListFilter, MailState, MailStore, PendingSend, SearchFilters } from "./mailTypes.js";
export { settingsDeepLinks, useNavigationStore } from "./navigationStore.js";
export type { NavigationState, NavigationStore, SettingsTarget } from "./navigationStore.js";
export { OVERVIEW_KEY, useManagementStore } from "./managementStore.js";
export type { ApprovalFilter, BusinessPageRequest, DirectoryTab, ManagementStore, ManagementView, MoneyTab, RecordPreset, Workspace } from "./managementStore.js";
export { resetStoresOnSessionChange } from "./sessionResets.js";
export { emptyBuckets, useWorkStore, workErrorText } from "./workStore.js";
export type { WorkStore } from "./workStore.js";
