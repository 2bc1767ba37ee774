import type { Notification } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore } from "../../core/stores/index.js";
import { openReference } from "../nav.js";

/** Goes where a notification points, by the first rule that fits; other rows lead nowhere. */
export function openNotification({ kind, targetKind, targetId }: Pick<Notification, "kind" | "targetKind" | "targetId">): void {
  const mail = useMailStore.getState();
  const navigation = useNavigationStore.getState();
  if (targetKind === "email" && targetId) {
    navigation.setView("mail");
    void mail.selectMessage(targetId);
  } else if (targetKind === "todo" || targetKind === "request") {
    navigation.setView("work");
  } else if (targetKind === "calendar" || targetKind === "event") {
    navigation.setView("calendar");
  } else if (targetKind === "reference" && targetId) {
    // A reference that does not open is left to the window's notice of unhandled failures.
    void openReference(targetId);
  } else if (targetKind === "payment" && targetId) {
    navigation.openPayment(targetId);
  } else if (kind === "sync_failure") {
    navigation.openSettings("mail");
  } else if (kind === "ai_allowance") {
    navigation.openSettings("my-ai");
  }
}
