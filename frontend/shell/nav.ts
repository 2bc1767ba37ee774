import { useSessionStore } from "../core/session/sessionStore.js";
import { useManagementStore, useNavigationStore, useWorkStore } from "../core/stores/index.js";
import { activeWorkspaceOf, hasBusinessModule } from "./activeWorkspace.js";

/**
 * Opens the contacts of the people the work is with: the Business directory's people tab (in the
 * customers module) when Business is on, else the mail contacts.
 */
export function goToPeople(): void {
  if (hasBusinessModule(activeWorkspaceOf(useSessionStore.getState()))) {
    const management = useManagementStore.getState();
    management.setWorkspace("management");
    management.setDirectoryTab("people");
    management.requestPage({ moduleKey: "crm", tab: "people" });
  } else {
    useNavigationStore.getState().setView("contacts");
  }
}

/** Shows the records of one object type on the Business workspace's records tab. */
export function goToObjectRecords(objectKey: string): void {
  const management = useManagementStore.getState();
  management.setWorkspace("management");
  management.requestPage({ moduleKey: "operations", tab: "records" });
  management.openObject(objectKey);
}

/** Shows the references screen with the reference open. */
export async function openReference(referenceId: string): Promise<void> {
  useNavigationStore.getState().setView("references");
  await useWorkStore.getState().openReference(referenceId);
}
