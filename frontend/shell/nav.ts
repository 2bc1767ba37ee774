import { useSessionStore } from "../core/session/sessionStore.js";
import { useManagementStore, useNavigationStore, useWorkStore } from "../core/stores/index.js";
import { activeWorkspaceOf, hasBusinessModule } from "./activeWorkspace.js";

/** Opens the people directory: the Business workspace's people tab when it is on, else the mail contacts. */
export function goToPeople(): void {
  if (hasBusinessModule(activeWorkspaceOf(useSessionStore.getState()))) {
    const management = useManagementStore.getState();
    management.setWorkspace("management");
    management.setDirectoryTab("people");
  } else {
    useNavigationStore.getState().setView("contacts");
  }
}

/** Shows the references screen with the reference open. */
export async function openReference(referenceId: string): Promise<void> {
  useNavigationStore.getState().setView("references");
  await useWorkStore.getState().openReference(referenceId);
}
