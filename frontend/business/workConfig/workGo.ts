import { useManagementStore, useNavigationStore } from "../../core/stores/index.js";

/** Opens a page the work configuration points to, by its key and an optional detail. */
export type WorkGo = (page: string, detail?: string) => void;

/**
 * "people" is where routing departments and their members are kept, the Business workspace's own
 * page; any other key opens the workspace settings at that page, with the mail workspace in front.
 */
export const workGo: WorkGo = (page, detail) => {
  if (page === "people") {
    useManagementStore.getState().openPage("organization.departments", "routing");
    return;
  }
  useManagementStore.getState().setWorkspace("mail");
  useNavigationStore.getState().openZarimSettings(page, detail);
};
