// The client stores of each window: mail, work, the digest poller and the Business workspace.
export { digestSignatures, useDigestPoller } from "./digestPoller.js";
export type { DigestPoller } from "./digestPoller.js";
export { mailErrorText } from "./mailLoading.js";
export { hasSearchFilter, listKey } from "./mailLists.js";
export { settingsDeepLinks, useMailStore } from "./mailStore.js";
export type { MailState, MailStore } from "./mailStore.js";
export type { ComposePrefill, ListFilter, PendingSend, SearchFilters, SettingsTarget } from "./mailTypes.js";
export { mailViews } from "./mailViews.js";
export type { MailView } from "./mailViews.js";
export { useManagementStore } from "./managementStore.js";
export type { ApprovalFilter, DirectoryTab, ManagementStore, ManagementView, MoneyTab, Workspace } from "./managementStore.js";
export { resetStoresOnSessionChange } from "./sessionResets.js";
export { emptyBuckets, useWorkStore, workErrorText } from "./workStore.js";
export type { WorkStore } from "./workStore.js";
