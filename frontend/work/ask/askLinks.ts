import type { AskResponse, Citation, SuggestedAction } from "../../core/contract/index.js";
import { useMailStore, useManagementStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { openReference } from "../../shell/nav.js";
import { todoTitleFrom } from "./askThread.js";

// Where an answer's citations and suggested actions lead. Failures of the steps they start are
// left to the window's notices.

const openMessage = (emailId: string) => {
  useNavigationStore.getState().setView("mail");
  void useMailStore.getState().selectMessage(emailId);
};

const openRecord = (recordId: string) => {
  useManagementStore.getState().setWorkspace("management");
  void useManagementStore.getState().openRecord(recordId);
};

/** Opens the mail, reference or record a citation points to; other kinds lead nowhere yet. */
export function openCitation({ kind, id }: Citation): void {
  if (kind === "email") openMessage(id);
  else if (kind === "reference") void openReference(id);
  else if (kind === "record") openRecord(id);
}

/** Runs a suggested action of an answer; actions without their target do nothing. */
export function runSuggestedAction({ kind, targetId }: SuggestedAction, answer: AskResponse): void {
  if (kind === "attach_file") {
    useMailStore.getState().openCompose();
    return;
  }
  if (!targetId) return;
  if (kind === "open_record") openRecord(targetId);
  else if (kind === "open_reference") void openReference(targetId);
  else if (kind === "create_todo") void useWorkStore.getState().createTodo({ title: todoTitleFrom(answer.answer), sourceEmailId: targetId });
}
