import type { Notification } from "../../core/contract/index.js";
import { useMailStore, useWorkStore } from "../../core/stores/index.js";

/** Goes where a notification points, by the first rule that fits; other rows lead nowhere. */
export function openNotification({ kind, targetKind, targetId }: Pick<Notification, "kind" | "targetKind" | "targetId">): void {
  const mail = useMailStore.getState();
  if (targetKind === "email" && targetId) {
    mail.setView("mail");
    void mail.selectMessage(targetId);
  } else if (targetKind === "todo" || targetKind === "request") {
    mail.setView("work");
  } else if (targetKind === "calendar" || targetKind === "event") {
    mail.setView("calendar");
  } else if (targetKind === "reference" && targetId) {
    mail.setView("references");
    // A reference that does not open is left to the window's notice of unhandled failures.
    void useWorkStore.getState().openReference(targetId);
  } else if (targetKind === "payment" && targetId) {
    mail.openPayment(targetId);
  } else if (kind === "sync_failure") {
    mail.openSettings("mail");
  } else if (kind === "ai_allowance") {
    mail.openSettings("my-ai");
  }
}
